/*
 * Builds a read-only list of one customer's notes and runs the actions on the chosen row. The
 * constructor fixes the query and the widgets, cargue() fills them, and the actions take the
 * note's id from the hidden NOCL_ID column of the current grid row. Rows travel from CNotas
 * through the sorting model OrdenNotas to GrNotas, so a row number in the grid is not a row number
 * in the dataset. Other screens receive their customer and note through fields of fdmter, which
 * must be written before the screen is opened.
 */
#include "parties/buscnotas.h"

#include "parties/comunes.h"
#include "parties/dmter.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/keybutton.h"
#include "platform/ui/ordenrejilla.h"
#include "shell/apertura.h"
#include "shell/dm.h"
#include "shell/enlacebusqueda.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace {

// The note's columns: name, type, characters, caption (empty: not shown).
const terceros_comun::ColumnaTipada kColumnasNotas[] = {
    {"TINO_NOM", db::FieldType::Text, 60, "Tipo"},         {"NOCL_FECHA", db::FieldType::Date, 0, "Fecha"},
    {"NOCL_TEXTO", db::FieldType::Text, 256, "Mensaje"},   {"NOCL_ALARMA", db::FieldType::Date, 0, "Recordar"},
    {"TIDO_NOMCORTO", db::FieldType::Text, 8, "Tipo Doc."}, {"NOCL_NUMDOC", db::FieldType::Text, 10, "Numero doc."},
    {"NOCL_ID", db::FieldType::Integer, 0, ""},            {"TINO_COD", db::FieldType::Integer, 0, ""},
};

}  // namespace

Tfbuscnotas::Tfbuscnotas(QWidget *parent) : ui::ScreenBase(parent)
{
    setObjectName(QStringLiteral("Tfbuscnotas"));
    setWindowTitle(QStringLiteral("Notas de clientes"));
    // The NIT is kept in the object because nueva() and modifique() write the shared field again
    // for the screens they open.
    nit_ = terceros_comun::tome_nit_consulta();
    // The restriction stays for the note screen that is opened next, which takes it.
    cartera_ = fdmter && fdmter->notas_cartera;

    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(4, 4, 4, 4);
    CNotas = new db::ClientDataSet(fdm->Velquor, QStringLiteral("CNotas"), this);
    CNotas->setObjectName(QStringLiteral("CNotas"));
    CNotas->setProviderName(QStringLiteral("QNotas"));
    CNotas->setReadOnly(true);
    // With :CARTERA = 0 the bracket is true for every note; with 1 only notes whose TINO_COD is 3
    // remain. Both joins are left joins, and the TIDO_CART test stands in the join and not in the
    // where, so a note without a matching type or document is still listed, with those columns
    // empty. NOCL_ID breaks ties between notes of the same date.
    CNotas->setCommandText(
        QStringLiteral("select t.TINO_NOM, n.NOCL_FECHA, n.NOCL_TEXTO, n.NOCL_ALARMA, d.TIDO_NOMCORTO, n.NOCL_NUMDOC, "
                       "n.NOCL_ID, n.TINO_COD from NOTAS_CLIENTES n "
                       "left join TIPO_NOTA_CLIENTE t on t.TINO_COD = n.TINO_COD "
                       "left join TIPO_DOCUMENTO d on d.TIDO_COD = n.NOCL_TIPODOC and d.TIDO_CART = 'S' "
                       "where n.TERC_NIT = :NIT and (:CARTERA = 0 or n.TINO_COD = 3) "
                       "order by n.NOCL_FECHA desc, n.NOCL_ID desc"));
    terceros_comun::cree_campos(CNotas, kColumnasNotas);
    OrdenNotas = new OrdenRejilla(this);
    OrdenNotas->setSourceModel(CNotas);
    GrNotas = terceros_comun::rejilla_lista(this, "GrNotas", OrdenNotas, QStringLiteral("Notas"),
                                            QStringLiteral("Notas de clientes"));
    GrNotas->setStretchColumn(QStringLiteral("NOCL_TEXTO"));
    capa->addWidget(GrNotas, 1);
    auto *teclas = new QHBoxLayout;
    BtNueva = ui::keyButton(QStringLiteral("F5:&Nueva"), this, "BtNueva");
    BtModificar = ui::keyButton(QStringLiteral("F4:&Modificar"), this, "BtModificar");
    BtEliminar = ui::keyButton(QStringLiteral("F3:&Eliminar"), this, "BtEliminar");
    BtSalir = ui::keyButton(QStringLiteral("Esc: Salir"), this, "BtSalir");
    for (QPushButton *b : {BtNueva, BtModificar, BtEliminar})
        teclas->addWidget(b);
    teclas->addStretch();
    teclas->addWidget(BtSalir);
    capa->addLayout(teclas);
    connect(BtNueva, &QPushButton::clicked, this, [this] { nueva(); });
    connect(BtModificar, &QPushButton::clicked, this, [this] { modifique(); });
    connect(BtEliminar, &QPushButton::clicked, this, [this] { elimine(); });
    connect(BtSalir, &QPushButton::clicked, this, [this] { leave(); });
    // A double click or Enter on a note modifies it.
    new EnlaceBusqueda(this, GrNotas, [this] { modifique(); });
    // The constructor itself reads nothing; the rows come through this callback.
    siga_activacion(this, [this] {
        cargue();
        GrNotas->setFocus();
    });
    setFixedSize(655, 284);
    finishCreation();
}

Tfbuscnotas::~Tfbuscnotas() = default;

// Reads the list again and returns to the note that was current. The id has to be taken before
// close(), because afterwards there is no row to read it from. Returns false when the read failed.
bool Tfbuscnotas::cargue()
{
    const qint64 antes = id_actual();
    CNotas->close();
    CNotas->setParam(QStringLiteral("NIT"), nit_);
    CNotas->setParam(QStringLiteral("CARTERA"), cartera_ ? 1 : 0);
    const bool leido = relea_lista(*CNotas, nullptr, OrdenNotas, GrNotas, [](const std::exception &e) {
        if (fdm)
            fdm->ENoManejada(e);
    });
    // An id of 0 means no note was current. locate() moves the dataset, not the grid, so the row
    // found is translated through OrdenNotas before it is selected; a note that has gone leaves
    // the selection alone.
    if (leido && antes != 0 && CNotas->locate(QStringLiteral("NOCL_ID"), antes)) {
        const QModelIndex destino = OrdenNotas->mapFromSource(CNotas->index(CNotas->currentRow(), 0));
        if (destino.isValid())
            GrNotas->setCurrentIndex(destino);
    }
    return leido;
}

QString Tfbuscnotas::texto_actual(const char *campo) const
{
    return terceros_comun::valor_actual(GrNotas, OrdenNotas, CNotas, campo);
}

// Empty or non-numeric text converts to 0, which cargue() and elimine() treat as "no note".
qint64 Tfbuscnotas::id_actual() const
{
    return texto_actual("NOCL_ID").toLongLong();
}

void Tfbuscnotas::nueva()
{
    if (!fdmter)
        return;
    fdmter->nit_consulta = nit_;
    // When the screen did not open, nobody takes the NIT, and a value left behind would reach
    // whichever screen reads the field next.
    if (!abra_pantalla(QStringLiteral("Tfnotascliente")))
        fdmter->nit_consulta.clear();
}

void Tfbuscnotas::modifique()
{
    if (!fdmter || nit_.isEmpty())
        return;
    fdmter->nit_consulta = nit_;
    fdmter->id_nota_cliente = texto_actual("NOCL_ID");
    if (!abra_pantalla(QStringLiteral("Tfmodnotacliente"))) {
        fdmter->nit_consulta.clear();
        fdmter->id_nota_cliente.clear();
    }
}

// Deletes the current note after a confirmation. True means the delete statement ran without an
// exception, whatever the reading afterwards gives; no note, a refusal or a database error give
// false.
bool Tfbuscnotas::elimine()
{
    const qint64 id = id_actual();
    if (id == 0 || !fdm)
        return false;
    if (ui::dialogs().question(QStringLiteral("Desea borrar definitivamente la Nota ") + texto_actual("NOCL_TEXTO")) !=
        ui::Answer::Yes)
        return false;
    try {
        fdm->Velquor.execute(QStringLiteral("delete from NOTAS_CLIENTES where NOCL_ID = ?"), {id});
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return false;
    }
    // The grid still holds the deleted row here, so cargue() looks for its id, does not find it
    // and selects nothing.
    cargue();
    return true;
}

bool Tfbuscnotas::functionKey(int key)
{
    return terceros_comun::teclas_lista(key, [this] { elimine(); }, [this] { modifique(); }, [this] { nueva(); }) ||
           ui::ScreenBase::functionKey(key);
}
