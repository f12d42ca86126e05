DOCUMENTATION = r"""
---
module: config
short_description: Keep a Tarnwick label printer at a configuration
description:
  - Keeps one label printer at a configuration, given as a configuration file of C(tarnwick)
    (I(src)) or as its fields inline (I(setup)).
  - The module runs C(tarnwick) on the host it runs on, the site's host with C(delegate_to) or
    the controller itself with C(ansible_connection=local); that host must reach the printer
    and have C(tarnwick) installed (the C(tarnwick-support) package).
  - It reads the printer first and compares; only when a field differs does it apply, which
    saves the printer's configuration as a backup, sends the setup commands of the fields that
    differ, reads the printer again and compares every field it sent.
  - A printer that cannot be reached, does not answer, or does not take a field fails its own
    task with C(tarnwick)'s message; the other hosts of the play go on.
version_added: 22.6.18
author: Tarnwick Support (support@tarnwick.example)
options:
  printer:
    description:
      - The printer, named as C(tarnwick) names printers, such as C(10.1.4.21),
        C(label-dock-1.example.com:9100), C(usb), C(com3@115200) or C(queue:NAME).
      - One printer; a range fails the task (M(tarnwick.printers.scan) finds the printers of a
        range).
    type: str
    required: true
  src:
    description:
      - A configuration file, as C(tarnwick read --save) writes it (see
        C(man tarnwick-configuration)); a backup of an earlier run puts that configuration back.
      - On the controller, looked for as the M(ansible.builtin.copy) module looks for its
        I(src) (the role's or the playbook's C(files/) folder), unless I(remote_src) is true.
      - Only the fields the file gives are kept; the fields under C(printer) are information
        and never written.
    type: path
  remote_src:
    description:
      - Whether I(src) is a file on the host the module runs on rather than on the controller.
    type: bool
    default: false
  setup:
    description:
      - The fields to keep, inline, named and valued as in the C(setup) of a configuration
        file. Fields left out are left as the printer has them.
      - The ranges are C(tarnwick)'s, checked before the printer is reached.
    type: dict
    suboptions:
      paperType:
        description: The paper type.
        type: str
        choices: [continuous, gap, mark]
      printMethod:
        description: The print method.
        type: str
        choices: [thermal-transfer, direct-thermal]
      labelHeightMm:
        description: The label height, 1.0 to 300.0 mm, one decimal.
        type: float
      labelWidthMm:
        description: The label width, 1 to 300 mm.
        type: int
      gapMm:
        description: The gap, or the mark's height, 0.0 to 100.0 mm (not for continuous stock).
        type: float
      extraMm:
        description: The extra feed, or the mark offset, -100.0 to 100.0 mm (not for labels with gaps).
        type: float
      darkness:
        description: The darkness, 0 to 30.
        type: int
      speed:
        description: The print speed, 1 to 14 inches per second.
        type: int
      pageCount:
        description: Labels, 1 to 9999.
        type: int
      copyCount:
        description: Copies, 1 to 9999.
        type: int
      horizontalOffsetMm:
        description: The horizontal offset, -100.0 to 100.0 mm.
        type: float
      verticalOffsetMm:
        description: The vertical offset, -100.0 to 100.0 mm.
        type: float
      rightOffsetMm:
        description: The right offset, -100.0 to 100.0 mm.
        type: float
      startOffsetMm:
        description: The start offset, -100.0 to 100.0 mm.
        type: float
      stopPositionMm:
        description: The stop position, -100 to 100 mm.
        type: int
  only:
    description:
      - Keeps only these fields of the configuration; the others are neither compared nor sent.
    type: list
    elements: str
    choices: [paperType, printMethod, labelHeightMm, labelWidthMm, gapMm, extraMm, darkness,
              speed, pageCount, copyCount, horizontalOffsetMm, verticalOffsetMm, rightOffsetMm,
              startOffsetMm, stopPositionMm]
  backup:
    description:
      - Whether to save the printer's configuration before changing it, in I(backup_dir). The
        backup's path is returned, and named in the message of a failure.
    type: bool
    default: true
  backup_dir:
    description:
      - Where backups go on the host the module runs on, created when missing. A backup never
        replaces another file.
    type: path
    default: ~/tarnwick-backups
  rollback:
    description:
      - When a field does not take or the connection fails once commands have gone out, put the
        backup back at once and read it back; the task still fails, and says whether the
        rollback held.
      - Needs I(backup).
    type: bool
    default: false
attributes:
  check_mode:
    support: full
    description: Reads the printer and reports what would change; sends nothing else.
  diff_mode:
    support: full
    description: The fields that differ, as the printer has them and as they are to be.
notes:
  - Each run reads the printer; a printer is never written when it already holds every field.
  - The library's time limits bound every connection, read and write; set them with the
    C(PELCOM32_*) environment variables (the C(environment) keyword).
seealso:
  - module: tarnwick.printers.info
  - module: tarnwick.printers.scan
"""

EXAMPLES = r"""
- name: Keep a printer at the shipping profile
  tarnwick.printers.config:
    printer: 10.1.4.21
    setup:
      paperType: gap
      labelWidthMm: 100
      labelHeightMm: 150
      gapMm: 3
      darkness: 12
      speed: 4

- name: Keep a printer at a file of the playbook's files/ folder, from the site's host
  tarnwick.printers.config:
    printer: "{{ printer }}"
    src: shipping.json
    backup_dir: /var/backups/tarnwick
  delegate_to: "{{ site_host }}"

- name: Put a backup back, from the host that holds it
  tarnwick.printers.config:
    printer: 10.1.4.21
    src: /var/backups/tarnwick/backup-TWV0001234-20270101-093005-120.json
    remote_src: true
    backup: false

- name: Darkness and speed only, put back at once when they do not take
  tarnwick.printers.config:
    printer: usb
    src: profile.json
    only: [darkness, speed]
    rollback: true
"""

RETURN = r"""
fields:
  description: The fields that differed, and were applied (in check mode, would be).
  returned: always
  type: list
  elements: str
  sample: [labelWidthMm, darkness]
backup:
  description: The printer's configuration before, saved by this run on the host the module
    ran on; put it back with I(src) and I(remote_src).
  returned: when the printer was changed, or failed once commands had gone out, with I(backup)
  type: str
  sample: /root/tarnwick-backups/backup-TWV0001234-20270101-093005-120.json
printer:
  description: The printer, as named.
  returned: always
  type: str
  sample: 10.1.4.21
error_kind:
  description:
    - Why the printer failed, as C(tarnwick) tells failures apart.
    - C(unreachable) (no connection), C(no-answer), C(incomplete-answer),
      C(refused-field) (a field did not take, or cannot be sent), C(write-failed) (the
      connection failed once commands had gone out), C(file-failed) (the backup could not be
      saved; nothing was sent).
  returned: failed
  type: str
  sample: no-answer
refused:
  description: The fields the printer did not take, each with the value wanted and the value read.
  returned: when a field did not take
  type: list
  elements: dict
  sample: [{field: darkness, wanted: "15", read: "8"}]
rollback:
  description: With I(rollback), how the rollback went; C(held) tells whether the printer holds
    its configuration from before again.
  returned: when a rollback was tried
  type: dict
  sample: {held: true}
"""

import os
import json

from ansible.module_utils.basic import AnsibleModule
from ansible_collections.tarnwick.printers.plugins.module_utils.tarnwick import Tarnwick

SETUP_FIELDS = {
    "paperType": dict(type="str", choices=["continuous", "gap", "mark"]),
    "printMethod": dict(type="str", choices=["thermal-transfer", "direct-thermal"]),
    "labelHeightMm": dict(type="float"),
    "labelWidthMm": dict(type="int"),
    "gapMm": dict(type="float"),
    "extraMm": dict(type="float"),
    "darkness": dict(type="int"),
    "speed": dict(type="int"),
    "pageCount": dict(type="int"),
    "copyCount": dict(type="int"),
    "horizontalOffsetMm": dict(type="float"),
    "verticalOffsetMm": dict(type="float"),
    "rightOffsetMm": dict(type="float"),
    "startOffsetMm": dict(type="float"),
    "stopPositionMm": dict(type="int"),
}

ARGUMENT_SPEC = dict(
    printer=dict(type="str", required=True),
    src=dict(type="path"),
    remote_src=dict(type="bool", default=False),
    setup=dict(type="dict", options=SETUP_FIELDS),
    only=dict(type="list", elements="str", choices=list(SETUP_FIELDS)),
    backup=dict(type="bool", default=True),
    backup_dir=dict(type="path", default="~/tarnwick-backups"),
    rollback=dict(type="bool", default=False),
    # The text of a controller's src, handed over by the action plugin.
    _content=dict(type="str"),
)


def wanted_file(module):
    """The configuration file tarnwick is to read, and the name the user knows it by."""
    params = module.params
    if params["src"] and params["_content"] is None:
        return os.path.abspath(params["src"]), params["src"]
    path = os.path.join(module.tmpdir, "wanted.json")
    if params["src"]:
        text = params["_content"]
    else:
        setup = {name: value for name, value in params["setup"].items() if value is not None}
        text = json.dumps({"format": "tarnwick-printer-configuration", "version": 1, "setup": setup})
    with open(path, "w", encoding="utf-8") as file:
        file.write(text)
    return path, params["src"] or "setup"


def differences(tarnwick, wanted, current, shown):
    """The fields of wanted that current does not hold, each with both values; tarnwick's own
    rule decides, offsets in the printer's dots included."""
    return tarnwick.run("diff", [], [wanted, current], shown)[0]["differences"]


def apply_options(params, fields):
    options = ["--only", ",".join(fields)]
    if params["backup"]:
        options += ["--backup-dir", os.path.abspath(params["backup_dir"])]
    else:
        options.append("--no-backup")
    if params["rollback"]:
        options.append("--rollback")
    return options


def main():
    module = AnsibleModule(
        argument_spec=ARGUMENT_SPEC,
        mutually_exclusive=[("src", "setup")],
        required_one_of=[("src", "setup")],
        supports_check_mode=True,
    )
    params = module.params
    if params["rollback"] and not params["backup"]:
        module.fail_json(msg="rollback needs backup: it puts the backup back")
    tarnwick = Tarnwick(module)
    printer = params["printer"]

    wanted, name = wanted_file(module)
    shown = {wanted: name}
    # A file is checked whole before any printer is reached; compared with itself, it is
    # checked and no printer is.
    differences(tarnwick, wanted, wanted, shown)
    current = os.path.join(module.tmpdir, "current.json")
    tarnwick.read_one(printer, save=current)
    found = differences(tarnwick, wanted, current, shown)
    if params["only"]:
        found = [field for field in found if field["field"] in params["only"]]
    fields = [field["field"] for field in found]

    result = dict(changed=bool(fields), printer=printer, fields=fields)
    if module._diff:
        result["diff"] = dict(
            before_header=printer,
            after_header=name,
            before={field["field"]: field["right"] for field in found},
            after={field["field"]: field["left"] for field in found},
        )
    if not fields or module.check_mode:
        module.exit_json(**result)

    record = tarnwick.run("apply", apply_options(params, fields), [wanted, printer], shown)[0]
    if record.get("backup"):
        result["backup"] = record["backup"]
    if not record.get("ok"):
        for key in ("refused", "rollback"):
            if record.get(key):
                result[key] = record[key]
        # Commands went out once the printer was read back or the connection failed on them.
        result["changed"] = "refused" in record or record.get("errorKind") == "write-failed"
        tarnwick.fail_printer(record, **result)
    for warning in record.get("warnings", []):
        module.warn("%s: %s" % (printer, warning))
    module.exit_json(**result)


if __name__ == "__main__":
    main()
