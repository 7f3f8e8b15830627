#include "ui/toolkit/tcontrol.h"

#include <QWidget>

namespace rasterlot {

void TControl::SetBounds(int left, int top, int width, int height) {
    widget_.setGeometry(left, top, width, height);
}

} // namespace rasterlot
