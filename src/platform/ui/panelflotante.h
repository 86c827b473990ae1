#pragma once

// PanelFlotante: a panel shown over a screen's grid (a lots or a detail panel): a raised frame with a
// title bar that the user drags to move it within the screen, and a size grip at its bottom right
// corner. It starts hidden; `coloque` shows it centred over a widget the first time and where the user
// left it afterwards.

#include <QFrame>
#include <QPoint>
#include <QString>

#include <QLabel>

class QMouseEvent;
class QVBoxLayout;

namespace ui {

// A panel's title bar: dragging it moves the panel within the panel's parent.
class TituloArrastrable : public QLabel {
public:
    TituloArrastrable(const QString &texto, QFrame *panel);

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;

private:
    QFrame *panel_;
    QPoint desde_;
};

class PanelFlotante : public QFrame {
    Q_OBJECT
public:
    PanelFlotante(const QString &titulo, QWidget *parent);

    // The layout under the title: the panel's grid, buttons... (the caller adds them).
    QVBoxLayout *capa() const { return capa_; }
    QLabel *titulo() const { return titulo_; }
    // Shows the panel over `sobre` (centred, `tamano` at most, the first time) and raises it.
    void coloque(QWidget *sobre, QSize tamano);

private:
    QVBoxLayout *capa_;
    QLabel *titulo_;
    bool colocado_ = false;
};

}  // namespace ui
