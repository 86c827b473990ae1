/*
 * Edits the print layout of a document type and prefix as a header row, CFormato, with two
 * details, CDatos for the data printed and CLineas for texts, lines, boxes and pictures. The
 * header boxes are not bound to the data set: muestre_encabezado fills them from the row and
 * cajas_encabezado reads them back to compare or save. TEditorFormato holds the screen and the
 * saving, and its derived class supplies the header query and opens the sets; Tfdefformato does so
 * for a layout that does not exist yet. grabado_ marks the work as settled, so closing asks
 * nothing.
 */
#include "shell/defformato.h"

#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dialogs.h"
#include "shell/cargaarchivo.h"
#include "shell/dm.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPrinterInfo>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kTitulo = QStringLiteral("Definición de formatos documentos");
const QString kPerderCambios = QStringLiteral("Si cancela ahora perderá los datos no grabados, continuar?");

struct Columna {
    const char *campo, *titulo;
};

// The header boxes and the columns they stand for.
QString texto_campo(const db::ClientDataSet &ds, const char *campo)
{
    return ds.text(QString::fromLatin1(campo));
}

QToolButton *boton_navegador(const QString &texto, const QString &ayuda, QWidget *padre)
{
    auto *b = new QToolButton(padre);
    b->setText(texto);
    b->setToolTip(ayuda);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

}  // namespace

// --- TEditorFormato --------------------------------------------------------------------------------------

TEditorFormato::TEditorFormato(QWidget *parent) : ui::ScreenBase(parent)
{
    setWindowTitle(kTitulo);

    // No command text is set here: the derived class gives CFormato its query before
    // abra_conjuntos opens it.
    CFormato = new db::ClientDataSet(fdm->Velquor, QStringLiteral("CFormato"), this);
    CFormato->setProviderName(QStringLiteral("TFormato"));
    CFormato->setUpdateTable(QStringLiteral("FORMATOS"));
    CFormato->setKeyFields({QStringLiteral("TIDO_COD"), QStringLiteral("PREF_PRE")});
    CDatos = new db::ClientDataSet(fdm->Velquor, QStringLiteral("CDatos"), this);
    CDatos->setProviderName(QStringLiteral("TDatos"));
    CDatos->setCommandText(QStringLiteral(
        "select DAFO_DATO, DAFO_IMPRIME, DAFO_POSX, DAFO_POSY, DAFO_INI, DAFO_LONG, DAFO_FORMATO, DAFO_REPITE, DAFO_FONT, "
        "DAFO_FSIZE, DAFO_LIQUIDA, DAFO_POSYVAR, TIDO_COD, PREF_PRE, DAFO_ITEM from FORMATO_DATOS "
        "where TIDO_COD = :TIDO_COD and PREF_PRE = :PREF_PRE order by DAFO_DATO"));
    CDatos->setUpdateTable(QStringLiteral("FORMATO_DATOS"));
    CDatos->setKeyFields({QStringLiteral("TIDO_COD"), QStringLiteral("PREF_PRE"), QStringLiteral("DAFO_ITEM")});
    CLineas = new db::ClientDataSet(fdm->Velquor, QStringLiteral("CLineas"), this);
    CLineas->setProviderName(QStringLiteral("TLineas"));
    CLineas->setCommandText(QStringLiteral(
        "select FOLI_TIPO, FOLI_POSX, FOLI_POSY, FOLI_X, FOLI_Y, FOLI_CADENA, FOLI_FONT, FOLI_FSIZE, FOLI_LIQUIDA, "
        "TIDO_COD, PREF_PRE, FOLI_ITEM, FOLI_IMAGEN from FORMATO_LINEAS "
        "where TIDO_COD = :TIDO_COD and PREF_PRE = :PREF_PRE order by FOLI_CADENA"));
    CLineas->setUpdateTable(QStringLiteral("FORMATO_LINEAS"));
    CLineas->setKeyFields({QStringLiteral("TIDO_COD"), QStringLiteral("PREF_PRE"), QStringLiteral("FOLI_ITEM")});
    CFormato->addDetail(CDatos, {QStringLiteral("TIDO_COD"), QStringLiteral("PREF_PRE")});
    CFormato->addDetail(CLineas, {QStringLiteral("TIDO_COD"), QStringLiteral("PREF_PRE")});

    // New rows: the next running number and the header's font; a row still without its layout key
    // when posted is dropped.
    CFormato->onNewRecord = [](db::ClientDataSet &ds) { ds.setValue(QStringLiteral("FORM_PAGINAS"), QStringLiteral("S")); };
    CDatos->onNewRecord = [this](db::ClientDataSet &ds) {
        ds.setValue(QStringLiteral("DAFO_INI"), 1);
        // The counter is raised first and then used: with ultimo_dato at 4 the new row gets 5 and
        // the next one 6. DAFO_ITEM is part of the key, so two rows of one layout must not share a
        // number; the number of a dropped row is simply passed over.
        ds.setValue(QStringLiteral("DAFO_ITEM"), ++ultimo_dato);
        // The font and size are copied from the boxes as they stand when the row is made; changing
        // the header later does not alter rows already there.
        ds.setValue(QStringLiteral("DAFO_FONT"), CbFont->currentText());
        ds.setValue(QStringLiteral("DAFO_FSIZE"), EdFsize->text().trimmed());
        ds.setValue(QStringLiteral("DAFO_IMPRIME"), QStringLiteral("S"));
        ds.setValue(QStringLiteral("DAFO_REPITE"), QStringLiteral("N"));
    };
    CLineas->onNewRecord = [this](db::ClientDataSet &ds) {
        ds.setValue(QStringLiteral("FOLI_TIPO"), QStringLiteral("T"));
        ds.setValue(QStringLiteral("FOLI_ITEM"), ++ultima_linea);
        ds.setValue(QStringLiteral("FOLI_FONT"), CbFont->currentText());
        ds.setValue(QStringLiteral("FOLI_FSIZE"), EdFsize->text().trimmed());
    };
    ui::setDropNewRowWithoutKey(*CDatos, {QStringLiteral("TIDO_COD"), QStringLiteral("PREF_PRE")}, true);
    ui::setDropNewRowWithoutKey(*CLineas, {QStringLiteral("TIDO_COD"), QStringLiteral("PREF_PRE")}, true);

    // --- header ---
    auto *raiz = new QVBoxLayout(this);
    auto *cabeza = new QGridLayout;
    auto etiqueta = [this](const char *texto) { return new QLabel(QString::fromUtf8(texto), this); };
    CbDocumento = new QComboBox(this);
    CbDocumento->setObjectName(QStringLiteral("CbDocumento"));
    CbPrefijo = new QComboBox(this);
    CbPrefijo->setObjectName(QStringLiteral("CbPrefijo"));
    CbImpresora = new QComboBox(this);
    CbImpresora->setObjectName(QStringLiteral("CbImpresora"));
    // Editable, so that a layout can keep the name of a printer this computer does not have.
    CbImpresora->setEditable(true);
    CbImpresora->addItems(QPrinterInfo::availablePrinterNames());
    // A filled combo selects its first item; -1 leaves the box empty, so no printer is proposed
    // that the layout does not name.
    CbImpresora->setCurrentIndex(-1);
    EdNroItems = new QLineEdit(this);
    EdNroItems->setObjectName(QStringLiteral("EdNroItems"));
    ChPaginas = new QCheckBox(QStringLiteral("Permitir varias páginas"), this);
    ChPaginas->setObjectName(QStringLiteral("ChPaginas"));
    EdEntrelinea = new QLineEdit(this);
    EdEntrelinea->setObjectName(QStringLiteral("EdEntrelinea"));
    CbFont = new QComboBox(this);
    CbFont->setObjectName(QStringLiteral("CbFont"));
    CbFont->setEditable(true);
    const QStringList fuentes = QFontDatabase::families();
    CbFont->addItems(fuentes);
    CbFont->setCurrentIndex(-1);
    EdFsize = new QLineEdit(this);
    EdFsize->setObjectName(QStringLiteral("EdFsize"));
    EdAncho = new QLineEdit(this);
    EdAncho->setObjectName(QStringLiteral("EdAncho"));
    EdAlto = new QLineEdit(this);
    EdAlto->setObjectName(QStringLiteral("EdAlto"));
    cabeza->addWidget(etiqueta("Documento:"), 0, 0);
    cabeza->addWidget(CbDocumento, 0, 1);
    cabeza->addWidget(etiqueta("Prefijo:"), 0, 2);
    cabeza->addWidget(CbPrefijo, 0, 3);
    cabeza->addWidget(etiqueta("Impresora:"), 0, 4);
    cabeza->addWidget(CbImpresora, 0, 5);
    cabeza->addWidget(etiqueta("Número de repeticiones items:"), 1, 0);
    cabeza->addWidget(EdNroItems, 1, 1);
    cabeza->addWidget(ChPaginas, 1, 2, 1, 2);
    cabeza->addWidget(etiqueta("Espacio entre líneas:"), 1, 4);
    cabeza->addWidget(EdEntrelinea, 1, 5);
    cabeza->addWidget(etiqueta("Tipo de letra:"), 2, 0);
    auto *letra = new QHBoxLayout;
    letra->addWidget(CbFont, 1);
    letra->addWidget(EdFsize);
    EdFsize->setMaximumWidth(60);
    cabeza->addLayout(letra, 2, 1);
    cabeza->addWidget(etiqueta("Ancho papel:"), 2, 2);
    cabeza->addWidget(EdAncho, 2, 3);
    cabeza->addWidget(etiqueta("Alto papel:"), 2, 4);
    cabeza->addWidget(EdAlto, 2, 5);
    raiz->addLayout(cabeza);

    // --- grids ---
    auto rejilla = [this, raiz](const char *titulo, const char *nombre, const QString &exportar, db::ClientDataSet *ds,
                                ui::DataGrid *&grid, QToolButton *&agregar, QToolButton *&borrar) {
        auto *caja = new QGroupBox(QString::fromUtf8(titulo), this);
        auto *l = new QVBoxLayout(caja);
        auto *nav = new QHBoxLayout;
        agregar = boton_navegador(QStringLiteral("+"), QStringLiteral("Agregar"), caja);
        borrar = boton_navegador(QStringLiteral("-"), QStringLiteral("Borrar"), caja);
        nav->addWidget(agregar);
        nav->addWidget(borrar);
        nav->addStretch(1);
        l->addLayout(nav);
        grid = new ui::DataGrid(caja);
        grid->setObjectName(QString::fromLatin1(nombre));
        grid->setExportName(exportar);
        grid->setModel(ds);
        l->addWidget(grid);
        raiz->addWidget(caja, 1);
        ui::DataGrid *g = grid;
        connect(agregar, &QToolButton::clicked, this, [g] { g->appendRow(); g->setFocus(); });
        connect(borrar, &QToolButton::clicked, this, [g] { g->deleteRow(); });
    };
    rejilla("Datos a imprimir", "DgDatos", QStringLiteral("DefFormatos"), CDatos, DgDatos, BtAgregarDato, BtBorrarDato);
    rejilla("Lineas y cuadros", "DgLineas", QStringLiteral("DefFormatos"), CLineas, DgLineas, BtAgregarLinea, BtBorrarLinea);

    // --- picture panel ---
    PnGrafico = new QFrame(this);
    PnGrafico->setObjectName(QStringLiteral("PnGrafico"));
    PnGrafico->setFrameShape(QFrame::StyledPanel);
    auto *grafico = new QVBoxLayout(PnGrafico);
    grafico->addWidget(new QLabel(QStringLiteral("Gráfico"), PnGrafico));
    BtImagen = new QPushButton(PnGrafico);
    BtImagen->setObjectName(QStringLiteral("BtImagen"));
    BtImagen->setFlat(true);
    BtImagen->setMinimumSize(160, 120);
    BtImagen->setIconSize(QSize(150, 110));
    grafico->addWidget(BtImagen);
    BtContinuar = new QPushButton(QStringLiteral("Continuar"), PnGrafico);
    BtContinuar->setObjectName(QStringLiteral("BtContinuar"));
    grafico->addWidget(BtContinuar, 0, Qt::AlignRight);
    PnGrafico->hide();
    raiz->addWidget(PnGrafico);
    connect(BtImagen, &QPushButton::clicked, this, &TEditorFormato::cargue_grafico);
    connect(BtContinuar, &QPushButton::clicked, this, &TEditorFormato::oculte_grafico);

    // --- buttons ---
    PnBotones = new QWidget(this);
    auto *botones = new QHBoxLayout(PnBotones);
    botones->setContentsMargins(0, 0, 0, 0);
    botones->addStretch(1);
    BtGrabar = new QPushButton(QStringLiteral("F2: Grabar"), PnBotones);
    BtGrabar->setObjectName(QStringLiteral("BtGrabar"));
    BtCancelar = new QPushButton(QStringLiteral("Esc: Cancelar"), PnBotones);
    BtCancelar->setObjectName(QStringLiteral("BtCancelar"));
    // A click on these buttons does not move the focus, so a cell editor may still be open when
    // saving starts; aplique commits it for that reason.
    for (QPushButton *b : {BtGrabar, BtCancelar}) {
        b->setFocusPolicy(Qt::NoFocus);
        botones->addWidget(b);
    }
    raiz->addWidget(PnBotones);
    connect(BtGrabar, &QPushButton::clicked, this, [this] { grabe(); });
    connect(BtCancelar, &QPushButton::clicked, this, [this] { leave(); });
    resize(900, 600);
}

// Opens the header first, since the details need its key. False means that something failed to
// open, and the columns are then not configured because their fields may be missing.
bool TEditorFormato::abra_conjuntos()
{
    try {
        if (!CFormato->open())
            return false;
        // A detail may already have been opened together with its header; only one still closed is
        // opened here.
        if (!CDatos->isActive() && !CDatos->open())
            return false;
        if (!CLineas->isActive() && !CLineas->open())
            return false;
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return false;
    }
    configure_columnas();
    return true;
}

void TEditorFormato::configure_columnas()
{
    const Columna datos[] = {{"DAFO_DATO", "Dato"},      {"DAFO_IMPRIME", "Imprimir"}, {"DAFO_POSX", "Pos. X"},
                             {"DAFO_POSY", "Pos Y"},     {"DAFO_INI", "Inicio"},       {"DAFO_LONG", "Longitud"},
                             {"DAFO_FORMATO", "Formato"}, {"DAFO_REPITE", "Rep."},      {"DAFO_FONT", "Font"},
                             {"DAFO_FSIZE", "Tamaño"},   {"DAFO_LIQUIDA", "Liq."},     {"DAFO_POSYVAR", "Y var"}};
    const Columna lineas[] = {{"FOLI_TIPO", "Tipo"},     {"FOLI_POSX", "PosX"},        {"FOLI_POSY", "PosY"},
                              {"FOLI_X", "Lon.X"},       {"FOLI_Y", "Lon.Y"},          {"FOLI_CADENA", "Cadena"},
                              {"FOLI_FONT", "Tipo letra"}, {"FOLI_FSIZE", "Tam.letra"}, {"FOLI_LIQUIDA", "Y var"}};
    auto aplique = [](db::ClientDataSet *ds, const auto &columnas) {
        QStringList visibles;
        for (const Columna &c : columnas) {
            ds->setDisplayName(QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo));
            visibles << QString::fromLatin1(c.campo);
        }
        // Fields not listed are hidden rather than left out of the queries, because the key
        // columns identify the row when saving and FOLI_IMAGEN feeds the picture panel.
        for (const QString &f : ds->fieldNames())
            ds->setFieldVisible(f, visibles.contains(f, Qt::CaseInsensitive));
    };
    aplique(CDatos, datos);
    aplique(CLineas, lineas);

    QStringList fuentes;
    for (int i = 0; i < CbFont->count(); ++i)
        fuentes << CbFont->itemText(i);
    for (const char *c : {"DAFO_IMPRIME", "DAFO_REPITE", "DAFO_LIQUIDA", "DAFO_POSYVAR"})
        DgDatos->setCheckColumn(QString::fromLatin1(c));
    DgDatos->setPickList(QStringLiteral("DAFO_FONT"), fuentes);
    DgLineas->setCheckColumn(QStringLiteral("FOLI_LIQUIDA"));
    DgLineas->setPickList(QStringLiteral("FOLI_FONT"), fuentes);
    DgLineas->setLookupList(QStringLiteral("FOLI_TIPO"), {{QStringLiteral("T"), QStringLiteral("Texto")},
                                                          {QStringLiteral("L"), QStringLiteral("Linea")},
                                                          {QStringLiteral("C"), QStringLiteral("Cuadro")},
                                                          {QStringLiteral("G"), QStringLiteral("Grafico")}});
    // A double click on a picture element shows its picture; on the others it edits the cell.
    for (const Columna &c : lineas) {
        // The type is read from the current row of CLineas, the same row muestre_imagen takes the
        // picture from. Check columns are left out of the editing branch, so a double click there
        // opens no text editor.
        DgLineas->setCellDoubleClick(QString::fromLatin1(c.campo), [this](ui::DataGrid &grid, const QModelIndex &indice) {
            if (CLineas->text(QStringLiteral("FOLI_TIPO")) == u"G")
                muestre_grafico();
            else if (!grid.isCheckColumn(indice.column()))
                grid.edit(indice);
        });
    }
}

// Must be called after the header row is opened or appended; each box is overwritten, so anything
// typed in it and not yet taken into the row is lost. Only the letter S checks ChPaginas; a new
// row gets it from onNewRecord, so the box starts checked.
void TEditorFormato::muestre_encabezado()
{
    CbImpresora->setEditText(texto_campo(*CFormato, "FORM_IMPRE"));
    EdNroItems->setText(texto_campo(*CFormato, "FORM_NROITEMS"));
    ChPaginas->setChecked(texto_campo(*CFormato, "FORM_PAGINAS") == u"S");
    EdEntrelinea->setText(texto_campo(*CFormato, "FORM_ENTRELINEA"));
    CbFont->setEditText(texto_campo(*CFormato, "FORM_FONT"));
    EdFsize->setText(texto_campo(*CFormato, "FORM_FSIZE"));
    EdAncho->setText(texto_campo(*CFormato, "FORM_PAPELAN"));
    EdAlto->setText(texto_campo(*CFormato, "FORM_PAPELAL"));
}

// Pairs each header column with the trimmed text of its box, and is the one list that both the
// search for changes and the saving go through. A box added to the screen needs a pair here as
// well as a line in muestre_encabezado; without the pair its changes would be neither noticed nor
// saved.
QList<std::pair<const char *, QString>> TEditorFormato::cajas_encabezado() const
{
    return {{"FORM_IMPRE", CbImpresora->currentText().trimmed()},
            {"FORM_NROITEMS", EdNroItems->text().trimmed()},
            {"FORM_PAGINAS", ChPaginas->isChecked() ? QStringLiteral("S") : QStringLiteral("N")},
            {"FORM_ENTRELINEA", EdEntrelinea->text().trimmed()},
            {"FORM_FONT", CbFont->currentText().trimmed()},
            {"FORM_FSIZE", EdFsize->text().trimmed()},
            {"FORM_PAPELAN", EdAncho->text().trimmed()},
            {"FORM_PAPELAL", EdAlto->text().trimmed()}};
}

bool TEditorFormato::hay_cambios() const
{
    // A cell still open in its editor has not reached the data set; committing first lets its text
    // count as a change.
    DgDatos->commitEditor();
    DgLineas->commitEditor();
    for (const db::ClientDataSet *d : {CFormato, CDatos, CLineas}) {
        if (!d->isActive())
            continue;
        // changeCount covers rows posted but not yet written to the database; the state test below
        // catches a row still being typed. Both are needed, as a posted row is no longer in edit.
        if (d->changeCount() > 0)
            return true;
        if ((d->state() == db::ClientDataSet::Edit || d->state() == db::ClientDataSet::Insert) && d->isModified())
            return true;
    }
    if (!CFormato->isActive())
        return false;
    // The header is compared box by box because typing in a box does not touch CFormato. Blanks at
    // the ends are ignored on both sides: "Arial " in the column and "Arial" in the box are equal.
    for (const auto &[campo, valor] : cajas_encabezado())
        if (CFormato->text(QString::fromLatin1(campo)).trimmed() != valor)
            return true;
    return false;
}

bool TEditorFormato::tome_encabezado()
{
    // Only what the user changed goes into the row: a layout moved in the database meanwhile keeps
    // what the move did to the columns the user did not touch.
    const QList<std::pair<const char *, QString>> cajas = cajas_encabezado();
    for (const auto &[nombre, valor] : cajas) {
        const QString campo = QString::fromLatin1(nombre);
        if (CFormato->text(campo).trimmed() == valor)
            continue;
        // An emptied box goes in as null rather than as an empty text. A value the row refuses
        // stops the saving, and the boxes keep what was typed.
        if (!CFormato->setValue(campo, valor.isEmpty() ? QVariant() : QVariant(valor)))
            return false;
    }
    if (CFormato->state() == db::ClientDataSet::Edit || CFormato->state() == db::ClientDataSet::Insert)
        return CFormato->post();
    return true;
}

bool TEditorFormato::grabe()
{
    if (!aplique())
        return false;
    // Set before leaving, so that closeEvent neither asks nor discards. The base class's leave is
    // named outright because a derived leave asks whether to lose the data, which makes no sense
    // after a save.
    grabado_ = true;
    ui::ScreenBase::leave();
    return true;
}

bool TEditorFormato::aplique()
{
    // The order matters: open editors are committed to their rows, the detail rows are posted, the
    // header boxes are taken and posted, and only then are the updates applied. Each refusal
    // returns false with the screen still open and the work in place.
    DgDatos->commitEditor();
    DgLineas->commitEditor();
    try {
        ui::dropNewRowsWithoutKey(*CFormato);
        for (db::ClientDataSet *d : {CDatos, CLineas})
            if ((d->state() == db::ClientDataSet::Edit || d->state() == db::ClientDataSet::Insert) && !d->post())
                return false;
        if (!tome_encabezado())
            return false;
        // Only CFormato is applied, as CDatos and CLineas hang from it. Any count above zero is
        // taken as a failed save.
        if (CFormato->applyUpdates(0) > 0)
            return false;
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return false;
    }
    return true;
}

// cancel gives up only the row being typed, so the details and the header are taken out of edit
// first; cancelUpdates then drops the rows already posted but not written. Closed sets are
// skipped, which lets this run after a failed opening.
void TEditorFormato::descarte()
{
    for (db::ClientDataSet *d : {CDatos, CLineas, CFormato})
        if (d->isActive())
            d->cancel();
    if (CFormato->isActive())
        CFormato->cancelUpdates();
}

void TEditorFormato::closeEvent(QCloseEvent *event)
{
    // Closed other than by its keys (the close box, the program closing): unsaved work goes only when
    // the user says so, and "No" keeps the screen, and so the program, open.
    if (!grabado_ && hay_cambios() && ui::dialogs().question(kPerderCambios) != ui::Answer::Yes) {
        event->ignore();
        return;
    }
    // After a save or a confirmed leave grabado_ is already true and there is nothing to discard.
    if (!grabado_)
        descarte();
    grabado_ = true;
    ui::ScreenBase::closeEvent(event);
}

bool TEditorFormato::functionKey(int key)
{
    if (key == Qt::Key_F2) {
        grabe();
        return true;
    }
    return false;
}

void TEditorFormato::muestre_grafico()
{
    // The picture is loaded before the panel is shown, so the one of an earlier row does not flash
    // up. The focus goes to BtImagen, where the space bar starts the choice of a file.
    muestre_imagen();
    PnGrafico->show();
    BtImagen->setFocus();
}

void TEditorFormato::muestre_imagen()
{
    QPixmap imagen;
    // Empty bytes, or bytes that are no readable picture, leave the pixmap null; the icon is then
    // blank and the text says so.
    imagen.loadFromData(CLineas->value(QStringLiteral("FOLI_IMAGEN")).toByteArray());
    BtImagen->setIcon(QIcon(imagen));
    BtImagen->setText(imagen.isNull() ? QStringLiteral("(sin gráfico)") : QString());
}

void TEditorFormato::cargue_grafico()
{
    if (cargue_archivo(CLineas, QStringLiteral("FOLI_IMAGEN"), QStringLiteral("Archivos de mapas de bits (*.bmp)")))
        muestre_imagen();
}

void TEditorFormato::oculte_grafico()
{
    // Hiding only closes the panel: the picture is saved or discarded with the rest of the layout.
    PnGrafico->hide();
    DgLineas->setFocus();
}

// --- Tfdefformato ----------------------------------------------------------------------------------------

Tfdefformato::Tfdefformato(QWidget *parent) : TEditorFormato(parent)
{
    setObjectName(QStringLiteral("Tfdefformato"));
    CFormato->setCommandText(QStringLiteral("select * from FORMATOS where TIDO_COD = :TIDO_COD and PREF_PRE = :PREF_PRE"));
    // With null parameters the comparison matches no row, so opening brings the columns and no
    // data; the constructor then appends the new header to that empty set.
    CFormato->setParam(QStringLiteral("TIDO_COD"), QVariant());
    CFormato->setParam(QStringLiteral("PREF_PRE"), QVariant());
    try {
        for (const db::Row &r : fdm->Velquor.select(QStringLiteral(
                 "select TIDO_COD, TIDO_NOMLARGO from TIPO_DOCUMENTO where TIDO_MODULO = 'INVENTARIO' order by TIDO_NOMLARGO")))
            CbDocumento->addItem(r.text(1), r.value(0));
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    // Filling the combo has selected its first item; -1 clears that, since its prefixes have not
    // been read and the user has chosen nothing.
    CbDocumento->setCurrentIndex(-1);
    // activated is sent only for a choice by the user. Changes made in code, such as the
    // setCurrentIndex calls below, do not reach these handlers, which is why elija_documento calls
    // elija_prefijo itself.
    connect(CbDocumento, &QComboBox::activated, this, &Tfdefformato::elija_documento);
    connect(CbPrefijo, &QComboBox::activated, this, &Tfdefformato::elija_prefijo);
    finishCreation();
    if (abra_conjuntos())
        CFormato->append();
    // Comes after the append, so that the boxes show the defaults of the new row.
    muestre_encabezado();
    CbDocumento->setFocus();
}

bool Tfdefformato::existe_formato(int tipo, const QString &prefijo) const
{
    try {
        return fdm->Velquor.selectValue(QStringLiteral("select count(*) from FORMATOS where TIDO_COD = ? and PREF_PRE = ?"),
                                        {tipo, prefijo}).toInt() > 0;
    } catch (const std::exception &e) {
        // A failed query is reported and answered with false, the same answer as for a free
        // prefix.
        fdm->ENoManejada(e);
        return false;
    }
}

void Tfdefformato::ponga_clave(const QVariant &tipo, const QVariant &prefijo)
{
    if (!CFormato->isActive())
        return;
    // After append the row is in Insert and can be written at once; once it has been posted below,
    // a change of document or prefix must first put it back in edit. If either part of the key is
    // missing the row stays unposted. Example: type 31 with prefix FV is posted; choosing next a
    // prefix that is taken puts the row in edit with PREF_PRE null.
    if (CFormato->state() == db::ClientDataSet::Browse && !CFormato->edit())
        return;
    CFormato->setValue(QStringLiteral("TIDO_COD"), tipo);
    CFormato->setValue(QStringLiteral("PREF_PRE"), prefijo);
    // Keyed: the header row is posted, so that the items and elements typed from now on take its key.
    if (!tipo.isNull() && !prefijo.toString().isEmpty())
        CFormato->post();
}

void Tfdefformato::elija_documento(int indice)
{
    CbPrefijo->clear();
    if (indice < 0)
        return;
    const int tipo = CbDocumento->itemData(indice).toInt();
    QStringList prefijos;
    try {
        for (const db::Row &r : fdm->Velquor.select(QStringLiteral("select PREF_PRE from PREFIJOS where TIDO_COD = ? order by PREF_PRE"),
                                                    {tipo}))
            prefijos << r.text(0);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return;
    }
    if (prefijos.isEmpty()) {
        ui::dialogs().information(QStringLiteral("Debe crear antes los prefijos para el tipo de documento."));
        // The same steps as leave but without the question: with no prefix the layout cannot get
        // its key, so there is nothing worth keeping.
        descarte();
        grabado_ = true;
        ui::ScreenBase::leave();
        return;
    }
    CbPrefijo->addItems(prefijos);
    CbPrefijo->setCurrentIndex(0);
    elija_prefijo(0);
}

void Tfdefformato::elija_prefijo(int indice)
{
    const int d = CbDocumento->currentIndex();
    if (d < 0 || indice < 0) {
        // Without a full choice the key is cleared as far as it is unknown: the type is kept if
        // there is one and the prefix becomes null.
        ponga_clave(d < 0 ? QVariant() : CbDocumento->itemData(d), QVariant());
        return;
    }
    const int tipo = CbDocumento->itemData(d).toInt();
    const QString prefijo = CbPrefijo->itemText(indice);
    if (existe_formato(tipo, prefijo)) {
        ui::dialogs().information(QStringLiteral("Ya existe un formato para ese documento. Use la opción de modificar."));
        // The refused prefix is removed from the box and from the row; the type stays, so the user
        // only has to choose another prefix.
        CbPrefijo->setCurrentIndex(-1);
        ponga_clave(tipo, QVariant());
        return;
    }
    ponga_clave(tipo, prefijo);
}

bool Tfdefformato::grabe()
{
    // Someone else may have made the layout since the prefix was chosen.
    const int d = CbDocumento->currentIndex();
    if (d >= 0 && CbPrefijo->currentIndex() >= 0 &&
        existe_formato(CbDocumento->itemData(d).toInt(), CbPrefijo->currentText())) {
        ui::dialogs().information(QStringLiteral("Ya existe un formato para ese documento. Use la opción de modificar."));
        return false;
    }
    return TEditorFormato::grabe();
}

void Tfdefformato::leave()
{
    // Asked each time, whether or not there are changes. Any answer but Yes keeps the screen and
    // the data.
    if (ui::dialogs().question(kPerderCambios) != ui::Answer::Yes)
        return;
    descarte();
    // Without this, closeEvent would look for changes and might ask a second time.
    grabado_ = true;
    ui::ScreenBase::leave();
}
