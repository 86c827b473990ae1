/*
 * Builds the common parts of catalogue screens: record sets described by column tables, titled
 * grids with navigators, and the save and cancel row. PruebaBorrados listens to a record set,
 * notes the keys of stored rows as they are removed, and on request tries their deletion against
 * the database inside a transaction it rolls back. A supplier pick is passed through one function
 * shared by the whole program, which has to be installed before tome_proveedor() can return
 * anything.
 */
#include "items/catalogos_comun.h"

#include "platform/db/database.h"
#include "platform/ui/datagrid.h"
#include "shell/dm.h"
#include "shell/pantallamaestra.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>
#include <vector>

namespace catalogos {

db::ClientDataSet *conjunto(QObject *padre, const char *nombre, const char *tabla, std::initializer_list<Columna> columnas,
                            const QStringList &claves, const QString &donde, const QString &orden)
{
    return conjunto(padre, nombre, tabla, QList<Columna>(columnas), claves, donde, orden);
}

// One column table drives both the select and the field definitions, so the two keep the same
// order. `donde` and `orden` go into the SQL as written, without their keywords, and an empty one
// adds no clause.
db::ClientDataSet *conjunto(QObject *padre, const char *nombre, const char *tabla, const QList<Columna> &columnas,
                            const QStringList &claves, const QString &donde, const QString &orden)
{
    const QString n = QString::fromLatin1(nombre);
    auto *c = new db::ClientDataSet(fdm->Velquor, n, padre);
    c->setObjectName(n);
    // The provider takes the name with its first letter changed to T: "QRevisiones" gives
    // "TRevisiones".
    c->setProviderName(QStringLiteral("T") + n.mid(1));
    QStringList campos;
    for (const Columna &col : columnas)
        campos << QString::fromLatin1(col.campo);
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(campos.join(QStringLiteral(", ")), QString::fromLatin1(tabla));
    if (!donde.isEmpty())
        sql += QStringLiteral(" WHERE ") + donde;
    if (!orden.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + orden;
    c->setCommandText(sql);
    c->setUpdateTable(QString::fromLatin1(tabla));
    c->setKeyFields(claves);
    for (const Columna &col : columnas) {
        // `largo` has two meanings: the size in characters of a text field, and the scale of a
        // decimal one, whose size is passed as 0. For other types it is ignored.
        db::Field &f = c->addField(QString::fromLatin1(col.campo), col.tipo, col.tipo == db::FieldType::Text ? col.largo : 0,
                                   col.requerido);
        if (col.tipo == db::FieldType::Decimal)
            f.scale = col.largo;
        // A null title hides the column just as an empty one does. The field is still selected, so
        // hidden keys remain available for updates.
        if (col.titulo && *col.titulo)
            f.displayName = QString::fromUtf8(col.titulo);
        else
            f.visible = false;
    }
    return c;
}

// The label and navigator names come from the grid's by swapping its two-letter prefix:
// "DgRevisiones" gives "LbRevisiones" and "NvRevisiones". Only the grid receives `estirar`, so it
// takes the spare height.
ui::DataGrid *rejilla(QWidget *padre, QVBoxLayout *capa, const char *nombre, const QString &titulo,
                      db::ClientDataSet *datos, const QString &exportar, const QString &imprimir, int estirar,
                      ui::DataNavigator::Buttons botones)
{
    if (!titulo.isEmpty()) {
        auto *etiqueta = new QLabel(titulo, padre);
        etiqueta->setObjectName(QStringLiteral("Lb") + QString::fromLatin1(nombre).mid(2));
        QFont f = etiqueta->font();
        f.setBold(true);
        etiqueta->setFont(f);
        capa->addWidget(etiqueta);
    }
    auto *g = new ui::DataGrid(padre);
    g->setObjectName(QString::fromLatin1(nombre));
    g->setModel(datos);
    g->setExportName(exportar);
    g->setPrintTitle(imprimir);
    capa->addWidget(g, estirar);
    auto *nav = new ui::DataNavigator(datos, botones, padre);
    nav->setObjectName(QStringLiteral("Nv") + QString::fromLatin1(nombre).mid(2));
    capa->addWidget(nav);
    return g;
}

void botones_grabar(TPantallaMaestra *pantalla, QVBoxLayout *capa, QPushButton *&grabar, QPushButton *&cancelar,
                    const std::function<void()> &grabe)
{
    auto *botones = new QHBoxLayout;
    botones->addStretch(1);
    grabar = pantalla->cree_boton_grabar(pantalla);
    grabar->setObjectName(QStringLiteral("BtGrabar"));
    cancelar = pantalla->cree_boton_cancelar(pantalla);
    cancelar->setObjectName(QStringLiteral("BtCancelar"));
    if (grabe) {
        // Drops the connections from this click to the screen before adding `grabe`; otherwise one
        // click would run the plain save as well.
        QObject::disconnect(grabar, &QPushButton::clicked, pantalla, nullptr);
        QObject::connect(grabar, &QPushButton::clicked, pantalla, grabe);
    }
    botones->addWidget(grabar);
    botones->addWidget(cancelar);
    capa->addLayout(botones);
}

// Being a child of the record set, the object lives as long as the set does and is deleted with
// it.
PruebaBorrados::PruebaBorrados(db::ClientDataSet *conjunto, const QString &tabla, const QStringList &claves)
    : QObject(conjunto), conjunto_(conjunto), tabla_(tabla), claves_(claves)
{
    // The signal comes before the rows go, while their values can still be read. Rows inserted and
    // not yet saved are skipped because the database has nothing to delete for them.
    connect(conjunto, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this](const QModelIndex &, int primera, int ultima) {
        for (int i = primera; i <= ultima; ++i) {
            if (conjunto_->rowChange(i) == db::DataSetError::Inserted)
                continue;
            const QVariantList fila = conjunto_->rowValues(i);
            QVariantList clave;
            // Values are taken in the order of claves_, the same order in which pruebe() writes
            // its placeholders.
            for (const QString &c : std::as_const(claves_))
                clave << fila.value(conjunto_->fieldIndex(c));
            borrados_ << clave;
        }
    });
}

// Tries the noted deletions and stops at the first refusal. The noted keys are kept whatever the
// result, so the caller forgets them with limpie() once they no longer apply.
bool PruebaBorrados::pruebe()
{
    if (borrados_.isEmpty())
        return true;
    QStringList condicion;
    // With keys FAIN_COD and GRIN_COD the condition becomes "FAIN_COD = ? and GRIN_COD = ?", used
    // alike for the dependent tables and the master.
    for (const QString &c : std::as_const(claves_))
        condicion << c + QStringLiteral(" = ?");
    try {
        db::Transaction tr(fdm->Velquor);
        const QString donde = condicion.join(QStringLiteral(" and "));
        // Declared after the transaction, so the statements are destroyed before it, also when an
        // exception leaves the block. Each one is reused for all the keys.
        std::vector<std::unique_ptr<db::Statement>> borrados;
        for (const QString &t : std::as_const(dependientes_))
            borrados.push_back(std::make_unique<db::Statement>(tr, QStringLiteral("delete from %1 where %2").arg(t, donde)));
        borrados.push_back(std::make_unique<db::Statement>(tr, QStringLiteral("delete from %1 where %2").arg(tabla_, donde)));
        // For each key the dependent tables go first, in the order they were added, and the master
        // row last; the other order would have the master refused because of rows the real save
        // removes.
        for (const QVariantList &clave : std::as_const(borrados_))
            for (const std::unique_ptr<db::Statement> &borre : borrados) {
                borre->bindAll(clave);
                borre->execute();
            }
        // Undone even when every deletion was accepted: the trial only asks, and the save does the
        // deleting.
        tr.rollback();
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return false;
    }
    return true;
}

namespace {
// A local static is built on first use, so the function can be installed during program start-up
// without depending on the order in which files are initialised.
TomaProveedor &toma()
{
    static TomaProveedor t;
    return t;
}
}  // namespace

void instale_toma_proveedor(TomaProveedor t) { toma() = std::move(t); }

// The test matters because calling an empty std::function throws; with nothing installed the
// answer is an empty string.
QString tome_proveedor() { return toma() ? toma()() : QString(); }

}  // namespace catalogos
