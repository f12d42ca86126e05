# The modules' one way to the printers: tarnwick run with --json on the host the module runs
# on, its lines read, and its failures reported as Ansible reports a task's.

import json
import os

NOT_INSTALLED = (
    "tarnwick was not found on this host (PATH: {path}); install the tarnwick-support package "
    "on the host that reaches the printers"
)


class Tarnwick:
    def __init__(self, module):
        self.module = module
        self.program = module.get_bin_path("tarnwick")
        if not self.program:
            module.fail_json(msg=NOT_INSTALLED.format(path=os.environ.get("PATH", "")))

    def run(self, command, options, operands, shown=None):
        """The printers' objects of one run. Operands follow "--", so that no name from an
        inventory is ever taken as an option. A run that reached no printer (bad usage, a bad
        file) fails the task with tarnwick's message, each path of shown in it replaced by the
        name the user knows it by."""
        rc, out, err = self.module.run_command(
            [self.program, command, "--json"] + options + ["--"] + operands
        )
        printers = []
        for line in out.splitlines():
            try:
                record = json.loads(line)
            except ValueError:
                self.fail("tarnwick %s printed a line that is no JSON: %s" % (command, line), rc, err)
            if "summary" not in record:
                printers.append(record)
        if not printers and rc != 0:
            for path, name in (shown or {}).items():
                err = err.replace(path, name)
            self.fail(err.strip() or "tarnwick %s ended with status %d" % (command, rc), rc, err)
        return printers

    def fail(self, message, rc, err):
        self.module.fail_json(msg=message, rc=rc, stderr=err)

    def fail_printer(self, record, **result):
        """Fails the task with the printer's own message and tarnwick's kind of failure."""
        result.update(
            msg=record.get("error", "tarnwick reported a failure without a message"),
            error_kind=record.get("errorKind"),
            printer=record.get("printer"),
        )
        self.module.fail_json(**result)

    def read_one(self, printer, save=None):
        """The configuration of one printer, as a configuration file holds it; saved to save
        too when given. A name that stands for several printers (a range) fails: a task keeps
        one printer, and its results are that printer's."""
        options = ["--save", save] if save else []
        printers = self.run("read", options, [printer])
        if len(printers) != 1:
            self.module.fail_json(
                msg="%s names %d printers; name one printer (scan finds the printers of a range)"
                % (printer, len(printers)),
                printer=printer,
            )
        record = printers[0]
        if not record.get("ok"):
            self.fail_printer(record)
        return record["configuration"]
