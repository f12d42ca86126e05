#include "DesignFonts.h"

// Windows has the design fonts.
void loadDesignFonts() {}
