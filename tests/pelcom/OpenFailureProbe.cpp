// Opens the device named on the command line as the user it runs as; exit status 1 when the
// open fails.
#include "connection/OpenTarget.h"

int main(int argc, char **argv) {
    if (argc != 2)
        return 2;
    pelcom::Target target;
    target.device = argv[1];
    return pelcom::openTarget(target, pelcom::LineSetup::None) ? 0 : 1;
}
