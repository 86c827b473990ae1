/*
 * Builds a fixed-size window whose content is painted by hand, with no child widgets: a gradient
 * and three centred lines. The splash flag also drops the frame, centres the window and starts a
 * one-shot timer that closes it; without the flag, placement and lifetime are left to the caller.
 */
#include "shell/acercade.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>

Tfacercade::Tfacercade(QWidget *parent, bool splash, int milisegundos) : QDialog(parent)
{
    setObjectName(QStringLiteral("facercade"));
    setWindowTitle(QStringLiteral("Acerca de Inventario Velquor"));
    setFixedSize(Ancho, Alto);
    if (splash) {
        setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::SplashScreen);
        setAttribute(Qt::WA_DeleteOnClose);
        // Centred within the available area, which leaves out task bars: an area of 1920 by 1040
        // at the origin puts the window at (777, 419).
        if (QScreen *s = QGuiApplication::primaryScreen()) {
            QRect r = s->availableGeometry();
            move(r.x() + (r.width() - Ancho) / 2, r.y() + (r.height() - Alto) / 2);
        }
        // As a child of the window, the timer dies with it when the window is closed early.
        timer_ = new QTimer(this);
        timer_->setSingleShot(true);
        connect(timer_, &QTimer::timeout, this, &QWidget::close);
        timer_->start(milisegundos);
    }
}

void Tfacercade::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    QLinearGradient fondo(0, 0, 0, height());
    fondo.setColorAt(0, QColor(20, 40, 110));
    fondo.setColorAt(1, QColor(70, 110, 190));
    g.fillRect(rect(), fondo);
    g.setPen(Qt::white);
    QFont f = font();
    f.setPointSize(20);
    f.setBold(true);
    g.setFont(f);
    g.drawText(QRect(0, 30, width(), 50), Qt::AlignCenter, QStringLiteral("Inventario Velquor"));
    f.setPointSize(10);
    f.setBold(false);
    g.setFont(f);
    g.drawText(QRect(0, 90, width(), 24), Qt::AlignCenter, QStringLiteral("Velquor 2016 - Rev: 2016/11/21"));
    g.drawText(QRect(0, 150, width(), 24), Qt::AlignCenter, QStringLiteral("Tovrin Software"));
}
