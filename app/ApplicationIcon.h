// The program's icon, for its windows and the task switcher.
#pragma once

#include <QIcon>

QIcon applicationIcon();
