#include "ui/toolkit/report_failure.h"

#include "core/failure.h"
#include "ui/toolkit/app_title.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

namespace rasterlot {

QString WithFullStop(const QString& message) {
    return QString::fromStdString(rasterlot::WithFullStop(message.toStdString()));
}

void ReportFailure(const Failure& failure) {
    // A button held down or a drag in progress must not keep the mouse.
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();

    const QPointer<QWidget> active = QApplication::activeWindow();
    // Application modality keeps input away from every other window while the
    // box is open and gives it back to exactly those afterwards.
    QMessageBox box(QMessageBox::Critical, AppTitle(),
                    WithFullStop(QString::fromStdString(failure.message())), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    if (active) {
        active->activateWindow();
        active->raise();
    }
}

} // namespace rasterlot
