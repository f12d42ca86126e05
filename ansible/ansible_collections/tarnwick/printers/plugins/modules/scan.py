DOCUMENTATION = r"""
---
module: scan
short_description: Find the Tarnwick label printers of IPv4 ranges
description:
  - Finds the printers of IPv4 ranges, as C(tarnwick scan) does, with a connection to every
    address on the printer port and the configuration query where the port is open.
  - The module runs C(tarnwick) on the host it runs on, which must reach the ranges; many
    addresses are worked at once, each within the library's time limits.
  - A printer found that does not answer is returned under C(failures) with a warning; the task
    fails only when the ranges cannot be taken.
version_added: 22.6.18
author: Tarnwick Support (support@tarnwick.example)
options:
  ranges:
    description:
      - IPv4 ranges such as C(10.1.4.0/24), or addresses.
      - More than 4096 addresses in all need I(force).
    type: list
    elements: str
    required: true
  port:
    description: The printer port.
    type: int
    default: 9100
  jobs:
    description: At most this many addresses at a time, 1 to 1024.
    type: int
    default: 32
  force:
    description: Take ranges of more than 4096 addresses in all.
    type: bool
    default: false
attributes:
  check_mode:
    support: full
    description: Scans, as without check mode.
  diff_mode:
    support: none
seealso:
  - module: tarnwick.printers.info
  - module: tarnwick.printers.config
"""

EXAMPLES = r"""
- name: Find the printers of the site
  tarnwick.printers.scan:
    ranges: [10.1.4.0/24, 10.1.5.0/24]
  register: found
  delegate_to: "{{ site_host }}"
  run_once: true

- name: Add each printer found to the inventory
  ansible.builtin.add_host:
    name: "label-{{ item.serial }}"
    groups: [label_printers]
    printer: "{{ item.printer }}"
    site_host: "{{ site_host }}"
  loop: "{{ found.printers }}"
"""

RETURN = r"""
printers:
  description: Each printer found that answered.
  returned: success
  type: list
  elements: dict
  contains:
    printer:
      description: The printer, as M(tarnwick.printers.config) and M(tarnwick.printers.info) take it.
      type: str
      sample: 10.1.4.21:9100
    address:
      description: Its address.
      type: str
      sample: 10.1.4.21
    model:
      description: Its model.
      type: str
      sample: TW-3412
    serial:
      description: Its serial.
      type: str
      sample: TWV0001234
    resolutionDpi:
      description: Its resolution in dots per inch.
      type: int
      sample: 300
failures:
  description: Each printer whose port was open and that gave no configuration, with
    C(tarnwick)'s message (C(error)) and kind of failure (C(errorKind)).
  returned: success
  type: list
  elements: dict
  sample: [{printer: "10.1.4.30:9100", error: "The printer on 10.1.4.30:9100 gave no configuration: it did not answer.", errorKind: no-answer}]
"""

from ansible.module_utils.basic import AnsibleModule
from ansible_collections.tarnwick.printers.plugins.module_utils.tarnwick import Tarnwick

PRINTER_KEYS = ("printer", "address", "model", "serial", "resolutionDpi")
FAILURE_KEYS = ("printer", "error", "errorKind")


def main():
    module = AnsibleModule(
        argument_spec=dict(
            ranges=dict(type="list", elements="str", required=True),
            port=dict(type="int", default=9100),
            jobs=dict(type="int", default=32),
            force=dict(type="bool", default=False),
        ),
        supports_check_mode=True,
    )
    params = module.params
    options = ["--port", str(params["port"]), "--jobs", str(params["jobs"])]
    if params["force"]:
        options.append("--force")
    found = Tarnwick(module).run("scan", options, params["ranges"])
    printers, failures = [], []
    for record in found:
        if record.get("ok"):
            printers.append({key: record[key] for key in PRINTER_KEYS if key in record})
        else:
            failures.append({key: record[key] for key in FAILURE_KEYS if key in record})
            module.warn(record.get("error", record.get("printer", "")))
    module.exit_json(changed=False, printers=printers, failures=failures)


if __name__ == "__main__":
    main()
