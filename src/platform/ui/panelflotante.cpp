/*
 * Keeps a titled panel movable inside its parent widget. A press on the title stores the pointer's
 * distance from the panel's corner, and moves with the left button held turn that distance back
 * into a position, limited to the parent's area. The first placement over another widget sets size
 * and position; later ones only show and raise the panel.
 */
#include "platform/ui/panelflotante.h"

#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QVBoxLayout>

namespace ui {

TituloArrastrable::TituloArrastrable(const QString &texto, QFrame *panel) : QLabel(texto, panel), panel_(panel)
{
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0x00, 0x00, 0x80));
    p.setColor(QPalette::WindowText, Qt::white);
    setPalette(p);
    setContentsMargins(4, 2, 4, 2);
    setCursor(Qt::SizeAllCursor);
}

void TituloArrastrable::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton)
        desde_ = e->globalPosition().toPoint() - panel_->pos();
}

void TituloArrastrable::mouseMoveEvent(QMouseEvent *e)
{
    if (!(e->buttons() & Qt::LeftButton) || !panel_->parentWidget())
        return;
    QPoint destino = e->globalPosition().toPoint() - desde_;
    const QRect area = panel_->parentWidget()->rect();
    // The inner qMax keeps the upper bound at 0 or more when the panel is wider than its parent.
    // For a 300 pixel panel in an 800 pixel parent, x stays within 0 to 500.
    destino.setX(qBound(0, destino.x(), qMax(0, area.width() - panel_->width())));
    destino.setY(qBound(0, destino.y(), qMax(0, area.height() - panel_->height())));
    panel_->move(destino);
}

PanelFlotante::PanelFlotante(const QString &titulo, QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    auto *c = new QVBoxLayout(this);
    c->setContentsMargins(3, 3, 3, 3);
    c->setSpacing(3);
    titulo_ = new TituloArrastrable(titulo, this);
    c->addWidget(titulo_);
    capa_ = new QVBoxLayout;
    c->addLayout(capa_, 1);
    // Hiding explicitly keeps the panel from appearing together with its parent.
    hide();
}

void PanelFlotante::coloque(QWidget *sobre, QSize tamano)
{
    // Without a widget or a parent the flag stays false, so a later call can still do the first
    // placement.
    if (!colocado_ && sobre && parentWidget()) {
        const QRect r(sobre->mapTo(parentWidget(), QPoint(0, 0)), sobre->size());
        // Over a 600 × 400 widget, a wish of 800 × 300 gives 580 × 300, placed 10 and 50 pixels
        // from its corner.
        const QSize t(qMin(tamano.width(), qMax(120, r.width() - 20)), qMin(tamano.height(), qMax(100, r.height() - 20)));
        resize(t);
        move(qMax(0, r.x() + (r.width() - t.width()) / 2), qMax(0, r.y() + (r.height() - t.height()) / 2));
        colocado_ = true;
    }
    show();
    raise();
}

}  // namespace ui
