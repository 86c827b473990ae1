#pragma once

// A watch on the accounting interface chooser for the purchase postings' tests.

#include "accounting/preginterfaz.h"

#include <QApplication>
#include <QTimer>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>

namespace posting_compras {

// Acts on the interface chooser whenever it is shown while the watch lives (its modal loop waits
// meanwhile), and counts how many times it came.
class VigiaInterfaz {
public:
    explicit VigiaInterfaz(std::function<void(Tfpreginterfaz *)> accion)
        : estado_(std::make_shared<Estado>(Estado{std::move(accion)}))
    {
        mire(estado_);
    }
    ~VigiaInterfaz() { estado_->activo = false; }
    int veces() const { return estado_->veces; }

private:
    struct Estado {
        std::function<void(Tfpreginterfaz *)> accion;
        bool activo = true;
        int veces = 0;
    };
    static void mire(std::shared_ptr<Estado> e)
    {
        QTimer::singleShot(5, [e] {
            if (!e->activo)
                return;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *d = qobject_cast<Tfpreginterfaz *>(w); d && d->isVisible() && !d->property("visto").toBool()) {
                    d->setProperty("visto", true);
                    ++e->veces;
                    e->accion(d);
                    break;
                }
            mire(e);
        });
    }
    std::shared_ptr<Estado> estado_;
};

}  // namespace posting_compras
