#include "desktop/qt_platform.h"

#include <QApplication>
#include <QDesktopServices>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QUrl>
#include <cstdio>
#include <cstdlib>

#include "desktop/wave_player.h"

namespace sorvenka {

Answer QtPlatform::message(const QString& text, Buttons buttons, const QString& caption) {
    QMessageBox box(QMessageBox::NoIcon, caption.isEmpty() ? title() : caption, text,
                    QMessageBox::NoButton, QApplication::activeWindow());
    // Comments, names and file names are shown as typed, never read as markup.
    box.setTextFormat(Qt::PlainText);
    switch (buttons) {
        case Buttons::Ok:
            box.setDefaultButton(box.addButton(QMessageBox::Ok));
            break;
        case Buttons::OkCancel:
            box.setDefaultButton(box.addButton(QMessageBox::Ok));
            box.addButton(QMessageBox::Cancel);
            break;
        case Buttons::YesNo:
            box.setDefaultButton(box.addButton(QMessageBox::Yes));
            box.addButton(QMessageBox::No);
            break;
    }
    switch (box.exec()) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        case QMessageBox::Ok:
            return Answer::Ok;
        default:
            // Escape or the close box: the negative answer of the buttons shown.
            return buttons == Buttons::YesNo      ? Answer::No
                   : buttons == Buttons::OkCancel ? Answer::Cancel
                                                  : Answer::Ok;
    }
}

QString QtPlatform::inputBox(const QString& prompt, const QString& title,
                             const QString& defaultText) {
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setTextValue(defaultText);
    // A title wider than the dialog is cut by the window manager: room for it and the title
    // bar's buttons (its font may be bolder than the dialog's). The dialog sizes itself to its
    // fields, so the text box is what is widened.
    if (auto* box = dialog.findChild<QLineEdit*>())
        box->setMinimumWidth(dialog.fontMetrics().horizontalAdvance(title) * 5 / 4 + 140);
    return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
}

QDateTime QtPlatform::now() {
    return QDateTime::currentDateTime();
}

void QtPlatform::shellOpen(const QString& path) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void QtPlatform::playWave(const QString& path) {
    playWaveToEnd(path);
}

void QtPlatform::exitProcess(int status) {
    std::fflush(nullptr);
    std::_Exit(status);
}

}  // namespace sorvenka
