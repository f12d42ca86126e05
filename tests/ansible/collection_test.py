#!/usr/bin/env python3
"""The Ansible collection as its users run it: ansible-playbook on an inventory of virtual
printers, the example playbook first in check and diff mode, then for real twice; the modules'
own cases (modules.yml); ansible-doc on each module; ansible-lint on the example playbook.

usage: collection_test.py TARNWICK VPRINTER COLLECTIONS_DIR VERSION
"""
import json
import os
import random
import re
import shutil
import socket
import subprocess
import sys
import tempfile
import threading

tarnwick, vprinter, collections = (os.path.abspath(path) for path in sys.argv[1:4])
version = sys.argv[4]
collection = os.path.join(collections, "ansible_collections", "tarnwick", "printers")
example = os.path.join(collection, "playbooks", "keep_profiles.yml")
here = os.path.dirname(os.path.abspath(__file__))

QUERY = b"^XSET,NETCONFIG\r\n^XGET,CONFIG\r\n"
PRINTERS = 6
SILENT = 3
# Printer K leaves the factory with darkness 8 + (K-1) mod 8 and a label width of
# 60 + 10 * ((K-1) mod 5) mm: 4 holds its profile, the others drift. Printers 1 and 2 (300 and
# 200 dpi) show a horizontal offset of 0.4 mm as 0.3 once set: the same dots, no drift after.
PROFILES = {
    "light": ([1, 2, 3], {"darkness": 8, "horizontalOffsetMm": 0.4}),
    "wide": ([4, 5, 6], {"darkness": 11, "labelWidthMm": 90, "labelHeightMm": 50}),
}
# Each drifted printer's fields, as it left the factory and as its profile has them.
DRIFTED = {
    1: {"horizontalOffsetMm": (0.5, 0.4)},
    2: {"darkness": (9, 8), "horizontalOffsetMm": (0.5, 0.4)},
    5: {"darkness": (12, 11), "labelWidthMm": (100, 90)},
    6: {"darkness": (13, 11), "labelWidthMm": (60, 90)},
}
# A factory-fresh printer's reply, for a printer that keeps no setup.
FIXED_REPLY = (
    b"^S4;^H8;^W60;^P1;^C1;^E2;^R0;~Q12;^D300;^B0;^F0;^G0;^K0;^M0;^AD;^Q2,50.0,2.0,0.0;^N0\r\n"
    b"TW-3412 V1.06 build 2026\r\nUSB S/N:  TWV0001234\r\nResolution  300 dpi\r\n"
    b"Horizontal Offset  6\r\nVertical Offset  -3\r\nRight Offset  0\r\nStart Offset  12\r\n"
    b"IP  127.0.0.1 static\r\n"
)

failures = 0


def check(condition, what, detail=""):
    global failures
    if not condition:
        failures += 1
        print("FAIL: " + what + ("\n" + detail if detail else ""), flush=True)


def host(k):
    return "printer-%d" % k


def log_name(k):
    return "printer.TWF%07d" % k


def start_fleet(work):
    """The printers on port 9100 of a loopback block of their own, one of them silent."""
    for _ in range(20):
        block = "127.%d.%d." % (random.randint(1, 254), random.randint(0, 255))
        fleet = subprocess.Popen(
            [vprinter, "--fleet", str(PRINTERS), "--fleet-address", block + "1",
             "--port", "9100", "--log", os.path.join(work, "log", "printer"),
             "--fault", "silent@%d" % SILENT],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        for line in fleet.stdout:
            if line.startswith("vprinter fleet ready"):
                return fleet, block
        fleet.wait()
    sys.exit("no free loopback block for the fleet")


def serve_fixed_reply(server):
    """Answers every configuration query with the same reply and keeps no setup."""
    def serve(connection):
        with connection:
            pending = b""
            while data := connection.recv(4096):
                pending += data
                while b"^XGET,CONFIG\r\n" in pending:
                    pending = pending.split(b"^XGET,CONFIG\r\n", 1)[1]
                    connection.sendall(FIXED_REPLY)

    while True:
        try:
            connection, _ = server.accept()
        except OSError:
            return
        threading.Thread(target=serve, args=(connection,), daemon=True).start()


def environment(work):
    """Ansible's settings, all of them the test's own, with tarnwick on the PATH."""
    for folder in ("log", "bin", "home", "local", "remote", "empty"):
        os.mkdir(os.path.join(work, folder))
    os.symlink(tarnwick, os.path.join(work, "bin", "tarnwick"))
    open(os.path.join(work, "ansible.cfg"), "w").close()
    return dict(
        os.environ,
        PATH=os.path.join(work, "bin") + os.pathsep + os.environ.get("PATH", ""),
        HOME=os.path.join(work, "home"),
        ANSIBLE_CONFIG=os.path.join(work, "ansible.cfg"),
        ANSIBLE_HOME=os.path.join(work, "home"),
        ANSIBLE_LOCAL_TEMP=os.path.join(work, "local"),
        ANSIBLE_REMOTE_TMP=os.path.join(work, "remote"),
        # ansible-lint 6.13 looks for collections in the parent of this folder; Ansible itself
        # takes a path ending in ansible_collections as that parent too.
        ANSIBLE_COLLECTIONS_PATH=os.path.join(collections, "ansible_collections"),
        ANSIBLE_HOST_KEY_CHECKING="False",
        ANSIBLE_NOCOWS="1",
        ANSIBLE_NOCOLOR="1",
        ANSIBLE_RETRY_FILES_ENABLED="False",
        ANSIBLE_LOCALHOST_WARNING="False",
        ANSIBLE_FORKS="8",
        NO_COLOR="1",
        # The source tree stays as it is.
        PYTHONDONTWRITEBYTECODE="1",
    )


def write_inventory(work, block):
    """The printers as hosts, a group and a profile file for each profile, all reached from
    the controller itself."""
    groups = {}
    for group, (members, setup) in PROFILES.items():
        profile = os.path.join(work, group + ".json")
        with open(profile, "w") as file:
            json.dump({"format": "tarnwick-printer-configuration", "version": 1, "setup": setup},
                      file)
        groups[group] = {"vars": {"printer_profile": profile},
                         "hosts": {host(k): {"printer": block + str(k)} for k in members}}
    inventory = os.path.join(work, "inventory.yml")
    with open(inventory, "w") as file:
        json.dump({"label_printers": {
            "vars": {"site_host": "localhost", "printer_backup_dir": os.path.join(work, "backups")},
            "children": groups}}, file)
    return inventory


def logs(work):
    folder = os.path.join(work, "log")
    return {name: open(os.path.join(folder, name), "rb").read() for name in os.listdir(folder)}


def only_queries(sent, what):
    for name, content in sent.items():
        check(content.replace(QUERY, b"") == b"", "%s: %s got more than the query" % (what, name),
              repr(content))


def since(before, after):
    return {name: content[len(before.get(name, b"")):] for name, content in after.items()}


def json_output(result, run):
    """The json callback's report of a playbook run; a run that gave none ends the test."""
    try:
        return json.loads(result.stdout)
    except ValueError:
        check(False, run + ": no report", result.stdout + result.stderr)
        sys.exit(1)


def recap(output):
    """Each host's counts from the PLAY RECAP."""
    counts = {}
    for name, fields in re.findall(r"^(\S+)\s+:\s+(ok=.*)$", output, re.M):
        counts[name] = {key: int(value) for key, value in re.findall(r"(\w+)=(\d+)", fields)}
    return counts


def check_run(run, inventory, work, block):
    """--check --diff: what would change, shown field by field, and nothing but reads sent."""
    checked = run("ansible-playbook", "-i", inventory, example, "--check", "--diff")
    output = checked.stdout + checked.stderr
    check(checked.returncode == 2, "check run: status %d" % checked.returncode, output)
    counts = recap(checked.stdout)
    for k in range(1, PRINTERS + 1):
        wanted = {"changed": int(k in DRIFTED), "failed": int(k == SILENT)}
        got = {key: counts.get(host(k), {}).get(key) for key in wanted}
        check(got == wanted, "check run: %s %s" % (host(k), got), output)
    for line in ("--- before: %s5" % block, '-    "darkness": 12,', '-    "labelWidthMm": 100',
                 '+    "darkness": 11,', '+    "labelWidthMm": 90'):
        check(line in checked.stdout, "check run: the diff lacks " + line, checked.stdout)
    check("The printer on %s%d gave no configuration: it did not answer." % (block, SILENT)
          in output, "check run: the silent printer's message", output)
    only_queries(logs(work), "check run")
    check(not os.path.exists(os.path.join(work, "backups")), "check run: a backup was made")


def first_run(run, inventory, work):
    """For real: exactly the drifted printers change, each with its backup; the silent one
    fails alone."""
    before = logs(work)
    applied = run("ansible-playbook", "-i", inventory, example, callback="json")
    check(applied.returncode == 2, "first run: status %d" % applied.returncode, applied.stderr)
    results = json_output(applied, "first run")["plays"][0]["tasks"][0]["hosts"]
    for k in range(1, PRINTERS + 1):
        result, shown = results[host(k)], json.dumps(results[host(k)])
        if k == SILENT:
            check(result.get("failed") and result.get("error_kind") == "no-answer"
                  and "did not answer" in result.get("msg", ""),
                  "first run: the silent printer's failure", shown)
            continue
        drift = DRIFTED.get(k, {})
        check(not result.get("failed") and result.get("changed") == bool(drift)
              and sorted(result.get("fields", [])) == sorted(drift),
              "first run: %s" % host(k), shown)
        if drift:
            with open(result["backup"]) as file:
                saved = json.load(file)["setup"]
            check(all(saved[field] == old for field, (old, _) in drift.items()),
                  "first run: %s's backup holds %s" % (host(k), saved))
    check("the printer holds 0.3 mm for the 0.4 mm asked (horizontal offset)"
          in " ".join(results[host(1)].get("warnings", [])),
          "first run: no warning of the offset's tenth", json.dumps(results[host(1)]))
    sent = since(before, logs(work))
    check(b"^H11\r\n" in sent[log_name(5)] and b"^W90\r\n" in sent[log_name(5)],
          "first run: printer 5 was not sent its fields", repr(sent[log_name(5)]))
    only_queries({log_name(k): sent[log_name(k)] for k in (SILENT, 4)}, "first run")


def second_run(run, inventory, work):
    """Again: nothing left to change, and nothing sent but reads."""
    before = logs(work)
    stats = json_output(run("ansible-playbook", "-i", inventory, example, callback="json"),
                        "second run")["stats"]
    check({name for name, counts in stats.items() if counts["changed"]} == set(),
          "second run changed something", json.dumps(stats))
    check({name for name, counts in stats.items() if counts["failures"]} == {host(SILENT)},
          "second run: the failures", json.dumps(stats))
    only_queries(since(before, logs(work)), "second run")


def module_cases(run, work, block, fixed):
    """The modules' own cases, asserted by the playbook itself."""
    variables = os.path.join(work, "variables.json")
    with open(variables, "w") as file:
        json.dump({"work": work, "fleet": block, "fixed": fixed}, file)
    cases = run("ansible-playbook", os.path.join(here, "modules.yml"), "-e", "@" + variables)
    check(cases.returncode == 0, "modules.yml: status %d" % cases.returncode,
          cases.stdout + cases.stderr)


def documentation_and_lint(run):
    for module in ("config", "info", "scan"):
        doc = run("ansible-doc", "tarnwick.printers." + module)
        check(doc.returncode == 0
              and all(part in doc.stdout for part in ("OPTIONS", "EXAMPLES", "RETURN VALUES")),
              "ansible-doc tarnwick.printers." + module, doc.stdout + doc.stderr)
    # From the collection, the project it lints: it passes over files outside the folder it
    # runs in.
    lint = run("ansible-lint", "--offline", "--nocolor", os.path.relpath(example, collection),
               cwd=collection)
    check(lint.returncode == 0 and " on 1 files" in lint.stdout + lint.stderr,
          "ansible-lint on the example playbook", lint.stdout + lint.stderr)
    with open(os.path.join(collection, "galaxy.yml")) as file:
        galaxy = file.read()
    check(re.search(r"^version: %s$" % re.escape(version), galaxy, re.M),
          "galaxy.yml does not give the project's version " + version)


def main():
    work = tempfile.mkdtemp(prefix="tarnwick-ansible-")
    env = environment(work)

    def run(*args, callback="default", cwd=work):
        return subprocess.run(list(args), env=dict(env, ANSIBLE_STDOUT_CALLBACK=callback),
                              cwd=cwd, capture_output=True, text=True)

    fleet, block = start_fleet(work)
    server = socket.create_server(("127.0.0.1", 0))
    threading.Thread(target=serve_fixed_reply, args=(server,), daemon=True).start()
    try:
        inventory = write_inventory(work, block)
        check_run(run, inventory, work, block)
        first_run(run, inventory, work)
        second_run(run, inventory, work)
        module_cases(run, work, block, "127.0.0.1:%d" % server.getsockname()[1])
        documentation_and_lint(run)
    finally:
        server.close()
        fleet.terminate()
        fleet.wait()
        shutil.rmtree(work, ignore_errors=True)
    if failures:
        sys.exit(1)
    print("the collection checked")


main()
