DOCUMENTATION = r"""
---
module: info
short_description: Read a Tarnwick label printer's configuration and identity
description:
  - Reads one label printer's configuration, as C(tarnwick read) does, and returns it, the
    label setup and what the printer says of itself (model, serial, resolution, address).
  - The module runs C(tarnwick) on the host it runs on, which must reach the printer, and
    sends the printer nothing but the configuration query; it changes nothing.
  - A printer that cannot be reached or does not answer fails its own task with C(tarnwick)'s
    message.
version_added: 22.6.18
author: Tarnwick Support (support@tarnwick.example)
options:
  printer:
    description:
      - The printer, named as C(tarnwick) names printers, such as C(10.1.4.21), C(usb) or
        C(queue:NAME). One printer; a range fails the task.
    type: str
    required: true
attributes:
  check_mode:
    support: full
    description: Reads the printer, as without check mode.
  diff_mode:
    support: none
seealso:
  - module: tarnwick.printers.config
  - module: tarnwick.printers.scan
"""

EXAMPLES = r"""
- name: Read the printer
  tarnwick.printers.info:
    printer: 10.1.4.21
  register: label_printer

- name: Say which printers print too light
  ansible.builtin.debug:
    msg: "{{ label_printer.identity.serial }} prints at darkness {{ label_printer.setup.darkness }}"
  when: label_printer.setup.darkness < 10

- name: Keep what it holds as a configuration file on the controller
  ansible.builtin.copy:
    content: "{{ label_printer.configuration | to_nice_json }}"
    dest: "saved/{{ label_printer.identity.serial }}.json"
    mode: "0644"
  delegate_to: localhost
"""

RETURN = r"""
configuration:
  description:
    - The whole configuration, as C(tarnwick read --save) writes it to a file (C(man
      tarnwick-configuration)); the M(tarnwick.printers.config) module takes it back as its
      I(src).
  returned: success
  type: dict
  sample:
    format: tarnwick-printer-configuration
    version: 1
    printer: {model: TW-3412, serial: TWV0001234, resolutionDpi: 300, address: 10.1.4.21}
    setup: {paperType: gap, labelWidthMm: 60, labelHeightMm: 50, darkness: 8, speed: 4}
setup:
  description: The label setup, the fields named as in a configuration file; a field the printer
    did not report is left out.
  returned: success
  type: dict
  sample: {paperType: gap, printMethod: direct-thermal, labelWidthMm: 60, labelHeightMm: 50,
           gapMm: 2, darkness: 8, speed: 4}
identity:
  description: What the printer said of itself, and when it was read (UTC).
  returned: success
  type: dict
  sample: {model: TW-3412, description: TW-3412 V1.06 build 2026, serial: TWV0001234,
           resolutionDpi: 300, address: 10.1.4.21, readAt: "2027-01-01T09:30:05Z"}
printer:
  description: The printer, as named.
  returned: always
  type: str
  sample: 10.1.4.21
error_kind:
  description: Why the printer failed, as C(tarnwick) tells failures apart (C(unreachable),
    C(no-answer), C(incomplete-answer)).
  returned: failed
  type: str
  sample: unreachable
"""

from ansible.module_utils.basic import AnsibleModule
from ansible_collections.tarnwick.printers.plugins.module_utils.tarnwick import Tarnwick


def main():
    module = AnsibleModule(
        argument_spec=dict(printer=dict(type="str", required=True)),
        supports_check_mode=True,
    )
    printer = module.params["printer"]
    configuration = Tarnwick(module).read_one(printer)
    module.exit_json(
        changed=False,
        printer=printer,
        configuration=configuration,
        setup=configuration.get("setup", {}),
        identity=configuration.get("printer", {}),
    )


if __name__ == "__main__":
    main()
