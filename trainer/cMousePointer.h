#pragma once
// The screen-wide mouse pointer, put back as it was when the object goes.
#include <Qt>

class cMousePointer {
public:
    cMousePointer() = default;
    ~cMousePointer();
    cMousePointer(const cMousePointer&) = delete;
    cMousePointer& operator=(const cMousePointer&) = delete;

    // The shape shown over every window of the program.
    static Qt::CursorShape Pointer();
    // Remembers the shape shown now, then shows nForma.
    void SetPointer(Qt::CursorShape nForma);
    // The hourglass.
    void SetWait() { SetPointer(Qt::WaitCursor); }

private:
    int nPuntatorePrecedente = -1; // -1: nothing to put back
};
