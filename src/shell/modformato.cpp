#include "shell/modformato.h"

#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dialogs.h"
#include "shell/dm.h"
#include "shell/pantallas.h"
#include "shell/principal.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>

namespace {

// The latest document of each stock document type and the screen that prints it. `condicion`, when
// given, narrows the documents further (fixed text of this list, no values).
struct VistaPrevia {
    int tipo;
    const char *tabla, *columna, *pantalla, *mensaje;
    const char *condicion = "";
    // The document's prefix column.
    const char *prefijo = "PREF_PRE";
};

const VistaPrevia kVistasPrevias[] = {
    {11, "ENTRADAS", "ENTR_ID", "Tfimprentrada", "Debe registrar antes al menos una entrada."},
    {12, "SALIDAS", "SALI_ID", "Tfimprsalida", "Debe registrar antes al menos una salida."},
    {13, "TRASFERENCIAS", "TRAN_ID", "Tfimprtrasferen", "Debe registrar antes al menos una transferencia."},
    {14, "AJUSTES", "AJUS_ID", "Tfimprajuste", "Debe registrar antes al menos un ajuste."},
    // An assembly is registered once complete (its lines all written).
    {15, "ENSAMBLES", "ENSA_ID", "Tfimprensamble", "Debe registrar antes al menos un ensamble.", " and NUMOK = 'S'"},
    // So is a disassembly.
    {16, "DESENSAMBLES", "DESE_ID", "Tfimprdesensamble", "Debe registrar antes al menos un desensamble.", " and NUMOK = 'S'"},
    {17, "RESERVAS", "RESE_ID", "Tfimprreserva", "Debe registrar antes al menos una reserva."},
    {18, "ORDENES_INVENTARIO", "ORIN_ID", "Tfimprordeninv", "Debe registrar antes al menos una orden."},
    {19, "PRODUCCION_ORDEN", "PROR_ID", "Tfimprproduccion", "Debe registrar antes al menos una orden de producción."},
    {27, "PLAN_PRODUCCION", "PLPR_ID", "Tfimprplanprod", "Debe registrar antes al menos un plan de producción.", "", "PLPR_PREF"},
    // The comparison of two counts: the newest first pass of the prefix in force whose day, warehouse
    // and stand also have a second pass in force; its print screen compares that day.
    {1400, "AJUSTES", "AJUS_ID", "Tfimprcompajuste", "Debe registrar antes al menos una primera y una segunda pasada.",
     " and AJUS_PASADA = 0 and AJUS_ANULADO = 'N' and exists (select 1 from AJUSTES s where s.AJUS_FECHA = AJUSTES.AJUS_FECHA "
     "and s.BODE_COD = AJUSTES.BODE_COD and coalesce(trim(s.AJUS_STAND), '') = coalesce(trim(AJUSTES.AJUS_STAND), '') "
     "and s.AJUS_PASADA = 1 and s.AJUS_ID > 0 and s.AJUS_ANULADO = 'N')"},
};

const VistaPrevia *vista_previa_de(int tipo)
{
    for (const VistaPrevia &v : kVistasPrevias)
        if (v.tipo == tipo)
            return &v;
    return nullptr;
}

}  // namespace

bool Tfmodformato::hay_vista_previa() const
{
    // A type without a print screen of its own (labels, the documents of other modules) only saves.
    // The print screen of the layout's documents, and their table, come with the area of those
    // documents; until both are there the preview has nothing to print.
    const VistaPrevia *v = vista_previa_de(tipo_);
    if (!v)
        return true;
    if (!RegistroPantallas::instancia().existe(QString::fromLatin1(v->pantalla)))
        return false;
    try {
        return fdm->Velquor
            .selectValue(QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = ?"),
                         {QString::fromLatin1(v->tabla)})
            .toInt() > 0;
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return false;
    }
}

Tfmodformato::Tfmodformato(QWidget *parent)
    : TEditorFormato(parent), tipo_(fdm->tipo_formato), prefijo_(fdm->prefijo_formato)
{
    setObjectName(QStringLiteral("Tfmodformato"));
    DgDatos->setExportName(QStringLiteral("Modformato"));
    DgLineas->setExportName(QStringLiteral("Modformato"));
    BtMover = new QPushButton(QStringLiteral("F5: Mover"), PnBotones);
    BtMover->setObjectName(QStringLiteral("BtMover"));
    BtVistaPrevia = new QPushButton(QStringLiteral("F8: Vista previa"), PnBotones);
    BtVistaPrevia->setObjectName(QStringLiteral("BtVistaPrevia"));
    auto *botones = static_cast<QHBoxLayout *>(PnBotones->layout());
    botones->insertWidget(0, BtVistaPrevia);
    botones->insertWidget(0, BtMover);
    for (QPushButton *b : {BtMover, BtVistaPrevia})
        b->setFocusPolicy(Qt::NoFocus);
    connect(BtMover, &QPushButton::clicked, this, &Tfmodformato::mueva);
    connect(BtVistaPrevia, &QPushButton::clicked, this, &Tfmodformato::vista_previa);
    CbDocumento->setEnabled(false);
    CbPrefijo->setEnabled(false);

    CFormato->setCommandText(QStringLiteral("select * from FORMATOS order by TIDO_COD, PREF_PRE"));
    finishCreation();

    // Any failure to open closes the screen once it is shown.
    auto cierre = [this] { QTimer::singleShot(0, this, [this] { grabado_ = true; ui::ScreenBase::leave(); }); };
    if (!abra_conjuntos()) {
        cierre();
        return;
    }
    if (CFormato->isEmpty()) {
        ui::dialogs().information(QStringLiteral("Error.No se encuentra el Formato solicitado"));
        cierre();
        return;
    }
    const int tipo = tipo_;
    if (!CFormato->locate({QStringLiteral("TIDO_COD"), QStringLiteral("PREF_PRE")}, {tipo, prefijo_})) {
        ui::dialogs().information(QStringLiteral("Formato no encontrado."));
        cierre();
        return;
    }
    try {
        CbDocumento->addItem(fdm->Velquor
                                 .selectValue(QStringLiteral("select TIDO_NOMLARGO from TIPO_DOCUMENTO where TIDO_COD = ?"), {tipo})
                                 .toString(),
                             tipo);
        CbPrefijo->addItem(prefijo_);
        ultima_linea = fdm->Velquor
                           .selectValue(QStringLiteral("select max(FOLI_ITEM) from FORMATO_LINEAS where TIDO_COD = ? and PREF_PRE = ?"),
                                        {tipo, prefijo_})
                           .toInt();
        ultimo_dato = fdm->Velquor
                          .selectValue(QStringLiteral("select max(DAFO_ITEM) from FORMATO_DATOS where TIDO_COD = ? and PREF_PRE = ?"),
                                       {tipo, prefijo_})
                          .toInt();
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    muestre_encabezado();
    abierto_ = true;
    // The keys of the two buttons act as the buttons, and like them only when what they open is there.
    RegistroPantallas::instancia().enlace(BtMover, QStringLiteral("TFmoverforma"));
    BtVistaPrevia->setEnabled(hay_vista_previa());
    RegistroPantallas::instancia().al_cambiar(BtVistaPrevia, [this] { BtVistaPrevia->setEnabled(hay_vista_previa()); });
    CbImpresora->setFocus();
}

bool Tfmodformato::functionKey(int key)
{
    if (key == Qt::Key_F5) {
        if (BtMover->isEnabled())
            mueva();
        return true;
    }
    if (key == Qt::Key_F8) {
        if (BtVistaPrevia->isEnabled())
            vista_previa();
        return true;
    }
    return TEditorFormato::functionKey(key);
}

void Tfmodformato::leave()
{
    descarte();
    grabado_ = true;
    ui::ScreenBase::leave();
}

void Tfmodformato::mueva()
{
    if (!abierto_ || !aplique())
        return;
    fdm->tipo_formato = tipo_;
    fdm->prefijo_formato = prefijo_;
    if (fprincipal)
        fprincipal->abra_pantalla(QStringLiteral("TFmoverforma"));
}

void Tfmodformato::vista_previa()
{
    if (!abierto_ || !hay_vista_previa() || !aplique())
        return;
    for (const VistaPrevia &v : kVistasPrevias) {
        if (v.tipo != tipo_)
            continue;
        QVariant id;
        try {
            // Table and column come from the fixed list above; the prefix is bound. A document that
            // was not correctly registered (id 0 or below, a draft) is no document to print.
            id = fdm->Velquor.selectValue(QStringLiteral("select max(%1) from %2 where %3 = ? and %1 > 0")
                                                  .arg(QString::fromLatin1(v.columna), QString::fromLatin1(v.tabla),
                                                       QString::fromLatin1(v.prefijo)) +
                                              QString::fromLatin1(v.condicion),
                                          {prefijo_});
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
            return;
        }
        if (id.isNull()) {
            ui::dialogs().information(QString::fromUtf8(v.mensaje));
            return;
        }
        fdm->tipo_documento_vista_previa = tipo_;
        fdm->id_documento_vista_previa = id.toLongLong();
        if (fprincipal)
            fprincipal->abra_pantalla(QString::fromLatin1(v.pantalla), true);
        return;
    }
}
