/*
 * Edits the list of items of one supplier in a grid and loads codes and costs into that same list
 * from a text file. The supplier's NIT is taken once, at construction, and then fixes the query,
 * the new rows and the imported rows. Rows typed in the grid wait in CArticulos until they are
 * saved, while the import posts and applies line by line. The import box is a hidden panel whose
 * visibility acts as the screen's mode: keys, leaving and the return from the item search behave
 * differently while it shows. Item codes travel to and from the search screen in
 * fdm->articulo_buscado.
 */
#include "parties/artxprov.h"

#include "items/dmart.h"
#include "items/pantallas_articulos.h"
#include "parties/dmter.h"
#include "parties/fichaproveedor.h"
#include "platform/db/clientdataset.h"
#include "platform/db/clock.h"
#include "platform/db/numberformat.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datanavigator.h"
#include "platform/ui/datebox.h"
#include "platform/ui/dialogs.h"
#include "shell/apertura.h"
#include "shell/dm.h"
#include "shell/entrega.h"

#include <QDateEdit>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

// Reads the text one character at a time with two flags: comillas tells whether the position is
// inside quotes, hay_algo whether the line has had any character. For example, A1,"1,5",R7 gives
// the fields A1, 1,5 and R7. A quote just switches the state, so a doubled quote inside a quoted
// field leaves no trace: "a""b" gives ab.
QList<QStringList> lea_lineas_importacion(const QByteArray &contenido)
{
    constexpr int kLargoCampo = 255;
    const QString texto = QString::fromUtf8(contenido);
    QList<QStringList> lineas;
    QStringList campos;
    QString campo;
    bool comillas = false, hay_algo = false;
    auto cierre_campo = [&] {
        // The cut happens when the field closes, so the rest of a long field is still read and
        // does not spill into the next one.
        campos << campo.left(kLargoCampo);
        campo.clear();
    };
    auto cierre_linea = [&] {
        // Closing the line closes its last field too, which has no comma after it. A blank line
        // would thus yield one empty field, and hay_algo is what keeps it out; a line with a lone
        // comma is kept, as two empty fields.
        cierre_campo();
        if (hay_algo)
            lineas << campos;
        campos.clear();
        hay_algo = false;
    };
    for (int i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        // The quote itself is not added to the field. While the state is on, commas and line ends
        // fall through to the last branch and become part of the field.
        if (c == u'"') {
            comillas = !comillas;
            hay_algo = true;
        } else if (c == u',' && !comillas) {
            cierre_campo();
            hay_algo = true;
        } else if ((c == u'\r' || c == u'\n') && !comillas) {
            cierre_linea();
            // CR LF is one line end: the LF is stepped over here instead of closing a second,
            // empty line.
            if (c == u'\r' && i + 1 < texto.size() && texto.at(i + 1) == u'\n')
                ++i;
        } else {
            campo += c;
            hay_algo = true;
        }
    }
    // The last line counts without its end.
    cierre_linea();
    return lineas;
}

TFartxprov::TFartxprov(QWidget *parent) : TPantallaMaestra(parent)
{
    setObjectName(QStringLiteral("TFartxprov"));
    setWindowTitle(QStringLiteral("Artículos por proveedor"));
    setMinimumSize(600, 320);
    centrar(false);
    // Must come before the dataset is set up, since the query parameter and the new-row callback
    // below both use nit_. Without fdmter it stays empty.
    if (fdmter) {
        nit_ = tome_texto(fdmter->nit_seleccionado);
    }

    CArticulos = new db::ClientDataSet(fdm->Velquor, QStringLiteral("CArticulos"), this);
    CArticulos->setObjectName(QStringLiteral("CArticulos"));
    CArticulos->setProviderName(QStringLiteral("TPROVEEDOR_ARTICULO"));
    CArticulos->setCommandText(QStringLiteral("select TERC_NIT, ARTI_COD, PVAR_COD, PVAR_DES, PVAR_COSTO, PVAR_FECHA, PVAR_TRM "
                                              "from PROVEEDOR_ARTICULO where TERC_NIT = :NIT order by ARTI_COD"));
    CArticulos->setParam(QStringLiteral("NIT"), nit_);
    CArticulos->setUpdateTable(QStringLiteral("PROVEEDOR_ARTICULO"));
    CArticulos->setKeyFields({QStringLiteral("TERC_NIT"), QStringLiteral("ARTI_COD")});
    CArticulos->setUniqueKey(true);
    CArticulos->addField(QStringLiteral("TERC_NIT"), db::FieldType::Text, 20).visible = false;
    CArticulos->addField(QStringLiteral("ARTI_COD"), db::FieldType::Text, 15).displayName = QStringLiteral("Artículo");
    CArticulos->addField(QStringLiteral("PVAR_COD"), db::FieldType::Text, 15).displayName = QStringLiteral("Ref. Proveedor");
    CArticulos->addField(QStringLiteral("PVAR_DES"), db::FieldType::Text, 60).displayName = QStringLiteral("Descripción");
    CArticulos->addField(QStringLiteral("PVAR_COSTO"), db::FieldType::Decimal).displayName = QStringLiteral("Costo");
    CArticulos->addField(QStringLiteral("PVAR_FECHA"), db::FieldType::Date).displayName = QStringLiteral("Fecha");
    CArticulos->addField(QStringLiteral("PVAR_TRM"), db::FieldType::Decimal).visible = false;
    // Copied for the callback. TERC_NIT is hidden and part of the key, so the user could neither
    // see nor fill it when it is missing from a new row.
    const QString nit = nit_;
    CArticulos->onNewRecord = [nit](db::ClientDataSet &c) {
        c.setValue(QStringLiteral("TERC_NIT"), nit);
        c.setValue(QStringLiteral("PVAR_FECHA"), db::Clock::today());
        c.setValue(QStringLiteral("PVAR_COSTO"), 0);
        c.setValue(QStringLiteral("PVAR_TRM"), 1);
    };

    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(4, 4, 4, 4);
    auto *arriba = new QHBoxLayout;
    EdNit = new QLineEdit(this);
    EdNit->setObjectName(QStringLiteral("EdNit"));
    EdNombre = new QLineEdit(this);
    EdNombre->setObjectName(QStringLiteral("EdNombre"));
    for (QLineEdit *e : {EdNit, EdNombre}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    arriba->addWidget(new QLabel(QStringLiteral("Proveedor:"), this));
    arriba->addWidget(EdNit);
    arriba->addWidget(EdNombre, 1);
    capa->addLayout(arriba);

    DgArticulos = new ui::DataGrid(this);
    DgArticulos->setObjectName(QStringLiteral("DgArticulos"));
    DgArticulos->setModel(CArticulos);
    DgArticulos->setExportName(QStringLiteral("ArtProveedor"));
    DgArticulos->setPrintTitle(QStringLiteral("Artículos por proveedor"));
    DgArticulos->setStretchColumn(QStringLiteral("PVAR_DES"));
    // Runs when a code is typed. valor is a reference, so the check can also rewrite what the cell
    // receives: the trimmed code, or nothing when the code names no item.
    DgArticulos->setCellCheck(QStringLiteral("ARTI_COD"), [this](ui::DataGrid &, const QModelIndex &, QVariant &valor) {
        const QString texto = valor.toString().trimmed();
        if (busque_articulo_pregunta(texto))
            return false;
        valor = texto;
        // Clearing the code is accepted and leaves the description as it was.
        if (texto.isEmpty())
            return true;
        const QString des = descripcion(texto);
        if (des.isEmpty()) {
            ui::dialogs().information(QStringLiteral("Artículo inactivo o no encontrado."));
            // The check still returns true here, so the cell ends up empty instead of keeping a
            // code that names no item.
            valor = QString();
            return true;
        }
        // A row that is being browsed must enter edit mode before another of its fields can be
        // set; a row already being inserted or edited is used as it is.
        if (CArticulos->state() == db::ClientDataSet::Browse && !CArticulos->edit())
            return false;
        // Cut to the 60 characters that PVAR_DES is declared with.
        CArticulos->setValue(QStringLiteral("PVAR_DES"), des.left(60));
        return true;
    });
    // A double click on any of the visible columns opens the item search, not just one on the
    // code.
    for (const char *c : {"ARTI_COD", "PVAR_COD", "PVAR_DES", "PVAR_COSTO", "PVAR_FECHA"})
        DgArticulos->setCellDoubleClick(QString::fromLatin1(c), [this](ui::DataGrid &, const QModelIndex &) { busque_articulo(); });
    capa->addWidget(DgArticulos, 1);

    // The import box, over the grid's lower part.
    PnImportar = new QFrame(this);
    PnImportar->setObjectName(QStringLiteral("PnImportar"));
    PnImportar->setFrameShape(QFrame::StyledPanel);
    auto *caja = new QGridLayout(PnImportar);
    caja->addWidget(new QLabel(QStringLiteral("Importación de artículos y costos por proveedor"), PnImportar), 0, 0, 1, 4);
    EdArchivo = new QLineEdit(PnImportar);
    EdArchivo->setObjectName(QStringLiteral("EdArchivo"));
    BtExplorar = new QPushButton(QStringLiteral("Explorar"), PnImportar);
    BtExplorar->setObjectName(QStringLiteral("BtExplorar"));
    EdFecha = new ui::DateBox(PnImportar);
    EdFecha->setObjectName(QStringLiteral("EdFecha"));
    EdFecha->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    EdFecha->setCalendarPopup(true);
    Progreso = new QProgressBar(PnImportar);
    Progreso->setObjectName(QStringLiteral("Progreso"));
    BtImportarArchivo = new QPushButton(QStringLiteral("F2: Importar"), PnImportar);
    BtImportarArchivo->setObjectName(QStringLiteral("BtImportarArchivo"));
    BtCancelarImportar = new QPushButton(QStringLiteral("Esc: Cancelar"), PnImportar);
    BtCancelarImportar->setObjectName(QStringLiteral("BtCancelarImportar"));
    auto *etArchivo = new QLabel(QStringLiteral("Archivo:"), PnImportar);
    etArchivo->setBuddy(EdArchivo);
    caja->addWidget(etArchivo, 1, 0);
    caja->addWidget(EdArchivo, 1, 1, 1, 2);
    caja->addWidget(BtExplorar, 1, 3);
    auto *etFecha = new QLabel(QStringLiteral("Fecha:"), PnImportar);
    etFecha->setBuddy(EdFecha);
    caja->addWidget(etFecha, 2, 0);
    caja->addWidget(EdFecha, 2, 1);
    caja->addWidget(Progreso, 3, 0, 1, 4);
    caja->addWidget(BtImportarArchivo, 4, 2);
    caja->addWidget(BtCancelarImportar, 4, 3);
    caja->setColumnStretch(1, 1);
    // Hidden until muestre_importacion shows it. Other methods ask PnImportar->isVisible() to know
    // whether the import is under way, so hiding the box is also what ends that mode.
    PnImportar->hide();
    capa->addWidget(PnImportar);
    connect(BtExplorar, &QPushButton::clicked, this, [this] {
        const QString f = ui::dialogs().openFileName(QStringLiteral("Abrir"), EdArchivo->text(),
                                                     QStringLiteral("Archivos de texto (*.txt);;Archivos de valores separados por comas (*.csv)"));
        // An empty name means the dialog was cancelled; the path already typed is kept.
        if (!f.isEmpty())
            EdArchivo->setText(f);
    });
    connect(BtImportarArchivo, &QPushButton::clicked, this, [this] { importe(); });
    connect(BtCancelarImportar, &QPushButton::clicked, this, [this] { PnImportar->hide(); DgArticulos->setFocus(); });

    auto *abajo = new QHBoxLayout;
    Navegador = new ui::DataNavigator(CArticulos,
                                      ui::DataNavigator::Moves | ui::DataNavigator::Insert | ui::DataNavigator::Delete |
                                          ui::DataNavigator::Cancel | ui::DataNavigator::Refresh,
                                      this);
    Navegador->setObjectName(QStringLiteral("Navegador"));
    BtImportar = new QPushButton(QStringLiteral("F9:Importar"), this);
    BtImportar->setObjectName(QStringLiteral("BtImportar"));
    // Without a focus policy a click on these buttons does not take the focus away from the grid.
    BtImportar->setFocusPolicy(Qt::NoFocus);
    BtGrabar = new QPushButton(QStringLiteral("F2:Grabar"), this);
    BtGrabar->setObjectName(QStringLiteral("BtGrabar"));
    BtGrabar->setToolTip(QStringLiteral("Actualizar el listado de artículos"));
    BtGrabar->setFocusPolicy(Qt::NoFocus);
    BtSalir = new QPushButton(QStringLiteral("ESC:Salir"), this);
    BtSalir->setObjectName(QStringLiteral("BtSalir"));
    BtSalir->setFocusPolicy(Qt::NoFocus);
    connect(BtImportar, &QPushButton::clicked, this, [this] { muestre_importacion(); });
    connect(BtGrabar, &QPushButton::clicked, this, [this] { grabe_articulos(); });
    connect(BtSalir, &QPushButton::clicked, this, [this] { cancele(); });
    abajo->addWidget(Navegador);
    abajo->addStretch();
    abajo->addWidget(BtImportar);
    abajo->addWidget(BtGrabar);
    abajo->addWidget(BtSalir);
    capa->addLayout(abajo);

    EdNit->setText(nit_);
    if (fdmter && !nit_.isEmpty())
        EdNombre->setText(fdmter->nombre_proveedor(nit_));

    agregue_principal(CArticulos);
    descarte_sin_clave(*CArticulos, {QStringLiteral("ARTI_COD")});
    termine_creacion();
    siga_activacion(this, [this] { activar(); });
    DgArticulos->setFocus();
}

TFartxprov::~TFartxprov() = default;

// An empty result is the sign that the code names no usable item, and the cell check and importe
// both rely on it. It is also what comes back when fdmArt is missing.
QString TFartxprov::descripcion(const QString &codigo) const
{
    QString texto;
    if (fdmArt && !codigo.isEmpty())
        fdmArt->desc_articulo(codigo, texto);
    return texto;
}

// Shows the refusal itself, so grabe_articulos and importe just return when it answers false.
bool TFartxprov::puede_grabar() const
{
    if (!FichaProveedor::tiene_acceso(10, 0)) {
        ui::dialogs().information(QStringLiteral("Acceso no permitido. NO se grabarán los cambios."));
        return false;
    }
    return true;
}

bool TFartxprov::grabe_articulos()
{
    if (!puede_grabar())
        return false;
    // grabe() returns a number, and 0 is the one result reported as success.
    return grabe() == 0;
}

// The shared field works both ways: the current row's code goes out in it, and activar takes from
// it the code that was picked. Without a current row the field is left as it is.
void TFartxprov::busque_articulo()
{
    if (fdm && CArticulos->isActive() && CArticulos->currentRow() >= 0)
        fdm->articulo_buscado = CArticulos->text(QStringLiteral("ARTI_COD")).trimmed();
    abra_pantalla(QStringLiteral("TFBuscarti"));
}

void TFartxprov::activar()
{
    // With the import box open the pick is neither used nor removed from fdm.
    if (!fdm || fdm->articulo_buscado.isEmpty() || PnImportar->isVisible())
        return;
    // Back from the search: the code left there only when the search was opened for a pick.
    const QString codigo = tome(fdm->articulo_buscado);
    // A row already being inserted or edited receives the pick; a new one is appended when the
    // list is just being browsed. If the append fails, the pick has already been taken and is
    // dropped.
    const auto estado = CArticulos->state();
    if (estado != db::ClientDataSet::Insert && estado != db::ClientDataSet::Edit && !CArticulos->append())
        return;
    // The code is committed through the grid, not written to the dataset. No description is set
    // here, unlike in importe, which fills it itself.
    DgArticulos->commitValue(CArticulos->index(CArticulos->currentRow(), CArticulos->columnOfField(QStringLiteral("ARTI_COD"))),
                             codigo);
    DgArticulos->setFocus();
}

// Resets the date to today and the progress to zero, but keeps the path of the previous import in
// the box.
void TFartxprov::muestre_importacion()
{
    EdFecha->setDate(db::Clock::today());
    Progreso->setValue(0);
    PnImportar->show();
    EdArchivo->setFocus();
}

// Offers the import button for F2 while the box is open. functionKey leaves that key to the base
// class in the same case, so the two conditions must stay opposite.
QPushButton *TFartxprov::boton_emergente_f2() const
{
    return PnImportar->isVisible() ? BtImportarArchivo : nullptr;
}

// Returns true once the file has been read through, even if lines were skipped on the way. The
// lines go through the same CArticulos that the grid shows, so imported rows appear in the list.
bool TFartxprov::importe()
{
    const QString ruta = EdArchivo->text().trimmed();
    if (ruta.isEmpty()) {
        ui::dialogs().information(
            QStringLiteral("Debe indicar la ruta del archivo que contiene códigos y costos para el proveedor ") + nit_);
        return false;
    }
    // The right is checked before the file is opened, so a refused user changes nothing.
    if (!puede_grabar())
        return false;
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) {
        ui::dialogs().information(QStringLiteral("Error al abrir el archivo, asegúrece que el nombre sea correcto y que no esté "
                                                 "abierto en otra aplicación en este momento."));
        return false;
    }
    const QList<QStringList> lineas = lea_lineas_importacion(f.readAll());
    f.close();
    // At least 1, because a QProgressBar whose range is 0 to 0 shows a busy indicator; an empty
    // file would cause that.
    Progreso->setMaximum(qMax(1, int(lineas.size())));
    const QDate fecha = EdFecha->date();
    int n = 0;
    for (const QStringList &l : lineas) {
        Progreso->setValue(++n);
        // value() gives an empty string for a field that is not there, so a line with a code alone
        // is skipped by the test below instead of reading past its end.
        const QString codigo = l.value(0).trimmed();
        const QString costo = l.value(1).trimmed();
        if (codigo.isEmpty() || costo.isEmpty())
            continue;
        const std::optional<db::Decimal> valor = db::toDecimal(QVariant(costo));
        const QString des = descripcion(codigo);
        if (!valor || des.isEmpty())
            continue;
        // A row still open is cancelled first, so that the search and the edit or append below
        // start from a list with no row half written.
        if (CArticulos->state() == db::ClientDataSet::Edit || CArticulos->state() == db::ClientDataSet::Insert)
            CArticulos->cancel();
        // Decides between changing and adding. A code that comes twice in the file is found the
        // second time, once its first line went in, and the later cost is the one that stays.
        const bool existe = CArticulos->locate(QStringLiteral("ARTI_COD"), codigo);
        if (existe ? !CArticulos->edit() : !CArticulos->append())
            continue;
        CArticulos->setValue(QStringLiteral("PVAR_DES"), des.left(60));
        CArticulos->setValue(QStringLiteral("TERC_NIT"), nit_);
        CArticulos->setValue(QStringLiteral("PVAR_FECHA"), fecha);
        CArticulos->setValue(QStringLiteral("ARTI_COD"), codigo);
        // Stored as the decimal already converted, not as the text of the file.
        CArticulos->setValue(QStringLiteral("PVAR_COSTO"), QVariant::fromValue(*valor));
        // Without a third field the reference already stored is kept. A longer one is cut to the
        // 15 characters of PVAR_COD.
        if (l.size() > 2 && !l.at(2).trimmed().isEmpty())
            CArticulos->setValue(QStringLiteral("PVAR_COD"), l.at(2).trimmed().left(15));
        // A row that cannot be posted is cancelled, so it does not stay open for the next line.
        if (!CArticulos->post()) {
            CArticulos->cancel();
            continue;
        }
        // Applied line by line: when the database refuses one, its change is discarded and the
        // loop goes on, while the lines applied before it remain saved.
        if (CArticulos->applyUpdates(0) != 0)
            CArticulos->cancelUpdates();
    }
    ui::dialogs().information(QStringLiteral("Importación finalizada."));
    PnImportar->hide();
    DgArticulos->setFocus();
    return true;
}

bool TFartxprov::functionKey(int key)
{
    // With the import box open neither F2 nor F9 is handled here; both go on to the base class.
    if (key == Qt::Key_F2 && !PnImportar->isVisible()) {
        grabe_articulos();
        return true;
    }
    if (key == Qt::Key_F9 && !PnImportar->isVisible()) {
        busque_articulo();
        return true;
    }
    return TPantallaMaestra::functionKey(key);
}

void TFartxprov::leave()
{
    // The first Esc closes the import box and returns to the grid; the next one leaves the screen.
    if (PnImportar->isVisible()) {
        PnImportar->hide();
        DgArticulos->setFocus();
        return;
    }
    TPantallaMaestra::leave();
}
