# A configuration file given as src lives on the controller unless remote_src says otherwise:
# read here, where it is, and handed to the module on the host that reaches the printer.

from ansible.errors import AnsibleError
from ansible.module_utils.common.text.converters import to_text
from ansible.module_utils.parsing.convert_bool import boolean
from ansible.plugins.action import ActionBase


class ActionModule(ActionBase):
    TRANSFERS_FILES = False

    def run(self, tmp=None, task_vars=None):
        result = super().run(tmp, task_vars)
        del tmp
        arguments = self._task.args.copy()
        src = arguments.get("src")
        if src and not boolean(arguments.get("remote_src", False), strict=False):
            try:
                path = self._find_needle("files", src)
                with open(path, "rb") as file:
                    arguments["_content"] = to_text(file.read(), errors="strict")
            except (AnsibleError, OSError, UnicodeError) as error:
                result.update(failed=True, msg="src %s: %s" % (src, to_text(error)))
                return result
        result.update(self._execute_module(module_args=arguments, task_vars=task_vars))
        return result
