#include "ApplicationIcon.h"

#include <QImage>
#include <QPixmap>

#include <windows.h>

// The icon resource of the program file, the one Explorer and the Start menu show.
QIcon applicationIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        HANDLE image = LoadImageA(GetModuleHandleA(nullptr), "IDI_ICON1", IMAGE_ICON, size, size,
                                  LR_DEFAULTCOLOR);
        if (image == nullptr)
            continue;
        icon.addPixmap(QPixmap::fromImage(QImage::fromHICON(static_cast<HICON>(image))));
        DestroyIcon(static_cast<HICON>(image));
    }
    return icon;
}
