#pragma once

// The application's title: the taskbar text and the caption of its error reports.
inline constexpr const char *kApplicationTitle = "Tarnwick Support App";
