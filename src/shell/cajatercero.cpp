#include "shell/cajatercero.h"

#include "shell/apertura.h"
#include "shell/dm.h"
#include "shell/pantallas.h"

#include <QAbstractButton>
#include <QLineEdit>

namespace {
EnlaceTerceros *&enlace_actual()
{
    static EnlaceTerceros *enlace = nullptr;
    return enlace;
}

const QString kPickerTerceros = QStringLiteral("Tfterceros");
}  // namespace

EnlaceTerceros::~EnlaceTerceros() = default;

EnlaceTerceros *enlace_terceros() { return enlace_actual(); }

EnlaceTerceros *instale_enlace_terceros(EnlaceTerceros *enlace)
{
    EnlaceTerceros *anterior = enlace_actual();
    enlace_actual() = enlace;
    return anterior;
}

QString nombre_tercero(const QString &nit)
{
    EnlaceTerceros *enlace = enlace_terceros();
    return enlace ? enlace->nombre(nit) : QString();
}

void cree_tercero(const QString &nit)
{
    if (EnlaceTerceros *enlace = enlace_terceros())
        enlace->nit_nuevo(nit);
    abra_pantalla(QStringLiteral("Tfnvotercero"));
}

CajaTercero::CajaTercero(QLineEdit *caja, QAbstractButton *boton, AlElegir al_elegir, QObject *parent)
    : QObject(parent ? parent : static_cast<QObject *>(caja)), caja_(caja), al_elegir_(std::move(al_elegir))
{
    if (caja_)
        connect(caja_, &QLineEdit::editingFinished, this, [this] {
            if (!lectura_propia_)
                pregunte(caja_->text());
        });
    if (boton) {
        connect(boton, &QAbstractButton::clicked, this, [this] { abra(); });
        RegistroPantallas::instancia().enlace(boton, kPickerTerceros);
    }
}

bool CajaTercero::pregunte(const QString &texto)
{
    if (!texto.startsWith(u'?'))
        return false;
    if (caja_)
        caja_->clear();
    if (texto.size() > 1)
        busque(texto.mid(1));
    else
        abra();
    return true;
}

void CajaTercero::busque(const QString &texto)
{
    if (EnlaceTerceros *enlace = enlace_terceros())
        enlace->busque(texto);
    abra();
}

void CajaTercero::abra()
{
    if (fdm)
        fdm->modo_consulta = false;
    abra_pantalla(kPickerTerceros);
}

bool CajaTercero::tome() { return tome(al_elegir_); }

bool CajaTercero::tome(const AlElegir &al_elegir)
{
    EnlaceTerceros *enlace = enlace_terceros();
    if (!enlace)
        return false;
    const TerceroElegido visto = enlace->elegido();
    if (visto.nit.isEmpty() || (!basta_nit_ && visto.nombre.isEmpty()))
        return false;
    const TerceroElegido elegido = enlace->tome();
    if (al_elegir)
        al_elegir(elegido);
    return true;
}
