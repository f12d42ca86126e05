// The fonts the window's design names (Tahoma 8 pt, MS Sans Serif): its captions and status line
// were laid out for their widths, and a wider stand-in cuts them at the window's fixed size.
#pragma once

// Makes the design fonts available to this program where the system lacks them. Once per
// process; call before the first widget is laid out.
void loadDesignFonts();
