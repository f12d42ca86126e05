// What the printed labels share.
#pragma once

// The computer font of the test label and the demonstrations.
inline constexpr const char *kLabelFont = "Arial";
