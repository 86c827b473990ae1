/*
 * Builds the common parts of a read-only list screen and connects them in a chain: the dataset
 * feeds the sorting model, and the grid shows that model. Because of the chain, a row number in
 * the grid is not a row number in the dataset, and fila_consulta translates between them. The
 * column array given to defina_columnas also serves doble_clic_en_columnas, and in both an empty
 * caption marks a hidden column.
 */
#include "shell/listaconsulta.h"

#include "platform/ui/datagrid.h"
#include "platform/ui/datebox.h"
#include "platform/ui/ordenrejilla.h"
#include "shell/dm.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QModelIndex>
#include <QString>

#include <exception>

QLineEdit *caja_consulta(QWidget *padre, const char *nombre, int ancho)
{
    auto *c = new QLineEdit(padre);
    c->setObjectName(QString::fromLatin1(nombre));
    c->setReadOnly(true);
    c->setFocusPolicy(Qt::NoFocus);
    if (ancho > 0)
        c->setFixedWidth(ancho);
    return c;
}

ui::DateBox *fecha_consulta(QWidget *padre, const char *nombre)
{
    auto *d = new ui::DateBox(padre);
    d->setObjectName(QString::fromLatin1(nombre));
    d->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    d->setCalendarPopup(true);
    return d;
}

void defina_columnas(db::ClientDataSet &datos, std::span<const ColumnaConsulta> columnas, int decimales)
{
    for (const ColumnaConsulta &c : columnas) {
        // The field is set up fully through this reference before createDataSet runs. The caption
        // is read by its first character, so it must never be null; a hidden column has "".
        db::Field &f = datos.addField(QString::fromLatin1(c.nombre), c.tipo, c.largo);
        if (c.tipo == db::FieldType::Decimal)
            f.scale = decimales;
        f.displayName = QString::fromUtf8(c.titulo);
        f.visible = c.titulo[0] != '\0';
        f.readOnly = true;
        f.updatable = false;
        f.persistent = true;
    }
    datos.createDataSet();
}

void doble_clic_en_columnas(ui::DataGrid *rejilla, std::span<const ColumnaConsulta> columnas,
                            const std::function<void()> &accion)
{
    // Each handler keeps its own copy of accion, so the caller's function object may go away, but
    // whatever it captured by reference must outlive the grid.
    for (const ColumnaConsulta &c : columnas)
        if (c.titulo[0] != '\0')
            rejilla->setCellDoubleClick(QString::fromLatin1(c.nombre),
                                        [accion](ui::DataGrid &, const QModelIndex &) { accion(); });
}

RejillaConsulta cree_rejilla_consulta(QWidget *pantalla, QWidget *padre, db::ClientDataSet *datos,
                                      const char *nombre_rejilla, const char *nombre_filtros)
{
    RejillaConsulta r;
    r.orden = new OrdenRejilla(pantalla);
    r.orden->setSourceModel(datos);
    r.rejilla = new ui::DataGrid(padre);
    r.rejilla->setObjectName(QString::fromLatin1(nombre_rejilla));
    r.rejilla->setModel(r.orden);
    r.rejilla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    r.rejilla->setSelectionBehavior(QAbstractItemView::SelectItems);
    r.rejilla->setSelectionMode(QAbstractItemView::ExtendedSelection);
    r.rejilla->setEnterMovesToNextCell(false);
    // The caption is read once, here, so the screen must set its window title before calling this
    // function.
    r.rejilla->setPrintTitle(pantalla->windowTitle());
    // Without fdm the grid keeps the search time it already has.
    if (fdm)
        r.rejilla->setSearchTimeout(fdm->duracion_busquedas);
    r.orden->enlace(r.rejilla->horizontalHeader());
    r.filtros = new FilaFiltros(r.rejilla, r.orden, padre);
    r.filtros->setObjectName(QString::fromLatin1(nombre_filtros));
    r.filtros->muestre(false);
    return r;
}

int fila_consulta(const ui::DataGrid *rejilla, const OrdenRejilla *orden)
{
    const QModelIndex actual = rejilla->currentIndex();
    if (!actual.isValid())
        return -1;
    // The current index belongs to the sorting model. After a sort, the first row on show may be,
    // for example, row 7 of the dataset, and 7 is what the caller needs.
    const QModelIndex fuente = orden->mapToSource(actual);
    return fuente.isValid() ? fuente.row() : -1;
}

bool relea_consulta(db::ClientDataSet &datos, FilaFiltros *filtros, OrdenRejilla *orden, ui::DataGrid *rejilla)
{
    return relea_lista(datos, filtros, orden, rejilla, [](const std::exception &e) {
        if (fdm)
            fdm->ENoManejada(e);
    });
}
