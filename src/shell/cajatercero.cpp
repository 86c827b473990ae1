/*
 * Ties a text box and a button to the third-party picker. One link pointer, shared by the whole
 * program and set through instale_enlace_terceros, answers the lookups and carries the hand-off;
 * without it a name comes back empty. Text typed goes from editingFinished to pregunte, and only
 * when that declines it, and the NIT lookup is on, to busque_nit. A pick comes back later, when
 * the screen calls tome, and by default reaches the same callback that busque_nit uses for a NIT
 * it finds.
 */
#include "shell/cajatercero.h"

#include "platform/ui/dialogs.h"
#include "shell/apertura.h"
#include "shell/dm.h"
#include "shell/pantallas.h"

#include <QAbstractButton>
#include <QLineEdit>

namespace {
// Hands out a reference to the pointer itself, so the installer can assign through it; being a
// local static, it is ready whenever the first caller arrives.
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

std::optional<QString> lea_nit_tercero(const QString &texto, QString *por_que)
{
    EnlaceTerceros *enlace = enlace_terceros();
    return enlace ? enlace->lea_nit(texto, por_que) : std::optional<QString>(texto.trimmed());
}

CajaTercero::CajaTercero(QLineEdit *caja, QAbstractButton *boton, AlElegir al_elegir, QObject *parent)
    : QObject(parent ? parent : static_cast<QObject *>(caja)), caja_(caja), al_elegir_(std::move(al_elegir))
{
    if (caja_)
        connect(caja_, &QLineEdit::editingFinished, this, [this] {
            if (lectura_propia_)
                return;
            // Only what the user typed: a name the box shows is no NIT to read again.
            const bool tecleado = caja_->isModified();
            // Cleared before the lookup: a message shown by busque_nit can take the focus and fire
            // editingFinished again, and that second pass must not count as typing.
            caja_->setModified(false);
            if (!pregunte(caja_->text()) && busca_nit_ && tecleado)
                busque_nit(caja_->text());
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
    // "?perez" searches "perez"; a lone "?" just opens the picker.
    if (texto.size() > 1)
        busque(texto.mid(1));
    else
        abra();
    return true;
}

CajaTercero::Nit CajaTercero::busque_nit(const QString &texto)
{
    const QString escrito = texto.trimmed();
    if (escrito.isEmpty() || !escrito.at(0).isDigit())
        return Nit::NoEsNit;
    auto vuelva = [this] {
        if (caja_) {
            caja_->setFocus();
            caja_->selectAll();
        }
    };
    QString por_que;
    const std::optional<QString> nit = lea_nit_tercero(escrito, &por_que);
    if (!nit) {
        ui::dialogs().warning(por_que, QStringLiteral("NIT"));
        vuelva();
        return Nit::Rechazado;
    }
    const QString nombre = nombre_tercero(*nit);
    if (nombre.isEmpty()) {
        if (ui::dialogs().question(QStringLiteral("Tercero no encontrado. Desea crearlo?")) == ui::Answer::Yes) {
            if (caja_)
                caja_->clear();
            cree_tercero(*nit);
            return Nit::Creacion;
        }
        if (caja_)
            caja_->clear();
        vuelva();
        return Nit::NoEncontrado;
    }
    // With no callback the box shows the name, and setText leaves it unmodified, so the name is
    // not looked up as typed text.
    const TerceroElegido elegido{*nit, nombre};
    if (al_elegir_)
        al_elegir_(elegido);
    else if (caja_)
        caja_->setText(nombre);
    return Nit::Encontrado;
}

void CajaTercero::busque(const QString &texto)
{
    // The text has to reach the link before the picker opens, since the picker starts from it.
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
    // Looks before taking, so a pick that lacks a required part stays in the link instead of being
    // lost.
    const TerceroElegido visto = enlace->elegido();
    if (visto.nit.isEmpty() || (!basta_nit_ && visto.nombre.isEmpty()))
        return false;
    const TerceroElegido elegido = enlace->tome();
    if (al_elegir)
        al_elegir(elegido);
    return true;
}
