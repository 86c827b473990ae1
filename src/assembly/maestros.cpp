/*
 * Builds three small code-and-name screens from one shared constructor, fed by a constant row of
 * texts and a save mode. The constructor creates the record set first, then the grid that shows it
 * and the two buttons, and last hands the set to TPantallaMaestra. Each derived constructor only
 * picks its row, ends the creation and focuses the grid. The base keeps a reference to the row,
 * not a copy, so a row must outlive its screen, as these static ones do.
 */
#include "assembly/maestros.h"

#include "items/catalogos_comun.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"

#include <QPushButton>
#include <QString>
#include <QVBoxLayout>

using Grabacion = TPantallaMaestra::Grabacion;

// The three masters. The providers' names are those of the assembly screens' look-ups.
const DefinicionMaestro Tfoperarios::kDefinicion = {
    "Tfoperarios", "Operarios", "COperario", "ENSAMBLE_OPERARIO", "ENOP_ID", "Cód", "ENOP_NOMBRE", "Nombre",
    "Operarios", "Esc: Cancelar", Grabacion::TodoONada};

// Values go by position, in the order of DefinicionMaestro's fields; nearly all are plain strings,
// so two swapped ones would still compile.
const DefinicionMaestro Tfmaquinas::kDefinicion = {
    "Tfmaquinas", "Máquinas", "CMaquinas", "ENSAMBLE_MAQUINA", "ENMA_ID", "Cód.", "ENMA_NOMBRE", "Máquina",
    "Maquinas", "Esc: Cancelar", Grabacion::ConservarExitosos};

const DefinicionMaestro Tfturnos::kDefinicion = {
    "Tfturnos", "Turnos", "CTurno", "ENSAMBLE_TURNO", "ENSA_TURNO", "Cód", "ENSA_NOMBRE", "Nombre",
    "Turnos", "Esc:Salir", Grabacion::TodoONada};

TfMaestroEnsamble::TfMaestroEnsamble(const DefinicionMaestro &definicion, QWidget *parent)
    : TPantallaMaestra(parent), definicion_(definicion)
{
    using db::FieldType;
    setObjectName(QString::fromLatin1(definicion.clase));
    // UTF-8 because titles carry accents: the á of "Máquinas" is two bytes, which fromLatin1 would
    // turn into two wrong characters.
    setWindowTitle(QString::fromUtf8(definicion.titulo));

    // The whole table, by code. The code is required: a row without one is not posted.
    const QString codigo = QString::fromLatin1(definicion.campo_codigo);
    CMaestro = catalogos::conjunto(this, definicion.conjunto, definicion.tabla,
                                   {{definicion.campo_codigo, definicion.titulo_codigo, FieldType::Integer, 0, true},
                                    {definicion.campo_nombre, definicion.titulo_nombre, FieldType::Text, 60}},
                                   {codigo}, {}, codigo);

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(4, 4, 4, 4);
    raiz->setSpacing(2);
    DgMaestro = catalogos::rejilla(this, raiz, "DgMaestro", {}, CMaestro, QString::fromUtf8(definicion.exportar),
                                   QString::fromUtf8(definicion.titulo));
    DgMaestro->setStretchColumn(QString::fromLatin1(definicion.campo_nombre));
    // Fills both button members, null until here, so the caption can only be set afterwards.
    catalogos::botones_grabar(this, raiz, BtGrabar, BtCancelar);
    BtCancelar->setText(QString::fromUtf8(definicion.cancelar));

    agregue_principal(CMaestro);
    // Stays open with what was not written (see the header).
    configure(kAlto, kAncho, definicion.grabacion, Cierre::SinErrores);
}

TfMaestroEnsamble::~TfMaestroEnsamble() = default;

Tfoperarios::Tfoperarios(QWidget *parent) : TfMaestroEnsamble(kDefinicion, parent)
{
    // Not in the shared constructor: while that runs the object is not yet a Tfoperarios, and
    // virtual calls would stop at the base.
    termine_creacion();
    DgMaestro->setFocus();
}

Tfmaquinas::Tfmaquinas(QWidget *parent) : TfMaestroEnsamble(kDefinicion, parent)
{
    termine_creacion();
    DgMaestro->setFocus();
}

Tfturnos::Tfturnos(QWidget *parent) : TfMaestroEnsamble(kDefinicion, parent)
{
    termine_creacion();
    DgMaestro->setFocus();
}
