/*
 * Edits one fixed asset on a card with a tab for the local books and one for NIIF and, when
 * consulta_ is set, a panel that spreads the asset over cost centres. nuevo() or lea() loads
 * TActivos and muestre() copies it into the boxes; grabe() goes the other way through tome(),
 * applying the asset first and any pending centre rows after it. Pickers opened from the card
 * leave their choice in fdmcnt, and activacion() collects it when the card is active again. lea()
 * sets codigo_, which the centres, book values and documents depend on.
 */
#include "accounting/fichaactivo.h"

#include "accounting/activos.h"
#include "accounting/dmcnt.h"
#include "platform/db/clientdataset.h"
#include "platform/db/numberformat.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datanavigator.h"
#include "platform/ui/datebox.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/gridfooter.h"
#include "platform/ui/keybutton.h"
#include "shell/apertura.h"
#include "shell/dm.h"
#include "shell/entrega.h"
#include "shell/pantallas.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace {

// The date a box shows for "no date".
const QDate kActivoSinFecha(1900, 1, 1);

// A largo of 0 or less keeps Qt's own length limit.
QLineEdit *caja_activo(QWidget *padre, const char *nombre, int largo)
{
    auto *e = new QLineEdit(padre);
    e->setObjectName(QString::fromLatin1(nombre));
    if (largo > 0)
        e->setMaxLength(largo);
    return e;
}

// For amounts the database works out: the user cannot reach the box and tome() never reads it
// back.
QLineEdit *caja_valor_ficha(QWidget *padre, const char *nombre)
{
    auto *e = caja_activo(padre, nombre, 0);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setAlignment(Qt::AlignRight);
    return e;
}

QLabel *rotulo_ficha(const QString &texto, QWidget *padre, QWidget *companero)
{
    auto *l = new QLabel(texto, padre);
    l->setBuddy(companero);
    return l;
}

// A whole number typed in a box ("" is 0); nullopt when it is not one.
std::optional<int> entero_ficha(const QLineEdit *caja)
{
    const QString t = caja->text().trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const int n = t.toInt(&ok);
    // The ceiling is that of a signed 16-bit integer. The five characters these boxes accept would
    // allow 99999, which toInt reads without trouble, so the range is tested here: 32767 passes,
    // 32768 and -1 do not.
    if (!ok || n < 0 || n > 32767)
        return std::nullopt;
    return n;
}

// An amount typed in a box as it is shown ("1,234.50"); nullopt when it is not one.
std::optional<db::Decimal> monto_ficha(const QLineEdit *caja)
{
    // A blank box is zero, not an error. The sign is not looked at here; tome() refuses amounts
    // below zero.
    if (caja->text().trimmed().isEmpty())
        return db::Decimal();
    return db::parseDisplay(caja->text());
}

}  // namespace

// The consulta flag fixes the card's form for its whole life: true adds the book values, the
// "Depreciable" box, the documents and centres buttons and the centres panel, and locks the code.
FichaActivo::FichaActivo(bool consulta, QWidget *parent) : ui::ScreenBase(parent), consulta_(consulta)
{
    TActivos = new db::ClientDataSet(fdm->Velquor, QStringLiteral("TActivos"), this);
    TActivos->setProviderName(QStringLiteral("TActivos"));
    // The :COD parameter is bound by nuevo() and lea() before each open.
    TActivos->setCommandText(QStringLiteral("SELECT * FROM ACTIVOS_FIJOS WHERE ACFJ_COD = :COD"));
    TActivos->setUpdateTable(QStringLiteral("ACTIVOS_FIJOS"));
    TActivos->setKeyFields({QStringLiteral("ACFJ_COD")});

    TActivocent = new db::ClientDataSet(fdm->Velquor, QStringLiteral("TActivocent"), this);
    TActivocent->setProviderName(QStringLiteral("TActivocent"));
    TActivocent->setCommandText(QStringLiteral("SELECT * FROM ACTIVOS_CENTROS WHERE ACFJ_COD = :COD ORDER BY ACCE_ITEM"));
    TActivocent->setUpdateTable(QStringLiteral("ACTIVOS_CENTROS"));
    TActivocent->setKeyFields({QStringLiteral("ACFJ_COD"), QStringLiteral("ACCE_ITEM")});
    TActivocent->addField(QStringLiteral("ACCE_ITEM"), db::FieldType::Integer).displayName = QStringLiteral("#");
    TActivocent->addField(QStringLiteral("ACCE_PROY"), db::FieldType::Text, 4, true).displayName = QStringLiteral("Proy");
    TActivocent->addField(QStringLiteral("ACCE_CENTRO"), db::FieldType::Text, 4, true).displayName = QStringLiteral("Centro");
    TActivocent->addField(QStringLiteral("ACCE_SUBCEN"), db::FieldType::Text, 4, true).displayName = QStringLiteral("Subcentro");
    db::Field &porc = TActivocent->addField(QStringLiteral("ACCE_PORC"), db::FieldType::Decimal, 0, true);
    porc.displayName = QStringLiteral("Porc%");
    porc.scale = 4;
    TActivocent->addField(QStringLiteral("ACFJ_COD"), db::FieldType::Text, 15).visible = false;
    // The item is half of the row's key, so onNewRecord hands it out and the user cannot type it.
    TActivocent->setFieldReadOnly(QStringLiteral("ACCE_ITEM"));
    // A new row takes the asset and the item after the last one, of the database's rows and of the
    // rows added while the card is open.
    TActivocent->onNewRecord = [this](db::ClientDataSet &ds) {
        const int campo = ds.fieldIndex(QStringLiteral("ACCE_ITEM"));
        // Starts from the highest item lea() found in the database, not just from the loaded rows.
        // With items 1 to 3 stored and item 3 deleted on the card but not yet applied, the next
        // row gets 4, so it does not clash with a key the database still holds. An unsaved row 4
        // makes the next one 5.
        int ultimo = ultimo_item_;
        for (int i = 0; i < ds.recordCount(); ++i)
            ultimo = std::max(ultimo, ds.rowValues(i).value(campo).toInt());
        ds.setValue(QStringLiteral("ACFJ_COD"), codigo_);
        ds.setValue(QStringLiteral("ACCE_ITEM"), ultimo + 1);
        ds.setValue(QStringLiteral("ACCE_PORC"), QVariant::fromValue(db::Decimal()));
    };
    ui::setDropNewRowWithoutKey(*TActivocent, {QStringLiteral("ACCE_PROY"), QStringLiteral("ACCE_CENTRO"), QStringLiteral("ACCE_SUBCEN")});

    // The controls come after the datasets because the centres grid and its navigator are bound to
    // TActivocent while they are built.
    cree_controles();
    siga_activacion(this, [this] { activacion(); });
}

FichaActivo::~FichaActivo() = default;

// --- controls ------------------------------------------------------------------------------------

void FichaActivo::cree_controles()
{
    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(6, 6, 6, 6);
    capa->setSpacing(3);

    auto *cab = new QGridLayout;
    cab->setVerticalSpacing(2);
    // No tab order is set on this card, so Qt follows the order in which the widgets are created;
    // moving a creation line changes the path of the Tab key.
    EdCodigo = caja_activo(this, "EdCodigo", 15);
    EdDescripcion = caja_activo(this, "EdDescripcion", 60);
    EdFecIngreso = new ui::DateBox(this);
    EdFecGarantia = new ui::DateBox(this);
    EdFecIngreso->setObjectName(QStringLiteral("EdFecIngreso"));
    EdFecGarantia->setObjectName(QStringLiteral("EdFecGarantia"));
    for (ui::DateBox *d : {EdFecIngreso, EdFecGarantia}) {
        d->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
        // Qt shows the special text when a box stands at its minimum date, so 1900/01/01 looks
        // blank. muestre() writes that date for a null and tome() turns it back into null, so all
        // three must use the same constant. The text is one space because Qt takes an empty one to
        // mean that there is no special text.
        d->setMinimumDate(kActivoSinFecha);
        d->setSpecialValueText(QStringLiteral(" "));
        d->setCalendarPopup(true);
        d->setDate(kActivoSinFecha);
    }
    EdMarca = caja_activo(this, "EdMarca", 60);
    EdModelo = caja_activo(this, "EdModelo", 60);
    CbGrupo = new QComboBox(this);
    CbGrupo->setObjectName(QStringLiteral("CbGrupo"));
    CbSubgrupo = new QComboBox(this);
    CbSubgrupo->setObjectName(QStringLiteral("CbSubgrupo"));
    BtGrupos = ui::keyButton(QStringLiteral("..."), this, "BtGrupos");
    BtGrupos->setToolTip(QStringLiteral("Grupos de activos"));
    EdObservaciones = new QPlainTextEdit(this);
    EdObservaciones->setObjectName(QStringLiteral("EdObservaciones"));
    // Tab moves on to the next box instead of writing a tab into the notes.
    EdObservaciones->setTabChangesFocus(true);
    EdObservaciones->setMaximumHeight(44);
    // Row counter: the last widget of each row carries the f++, so a field added at the end of a
    // row has to take the increment over.
    int f = 0;
    cab->addWidget(rotulo_ficha(QStringLiteral("Código:"), this, EdCodigo), f, 0);
    cab->addWidget(EdCodigo, f++, 1, 1, 3);
    cab->addWidget(rotulo_ficha(QStringLiteral("Descripción:"), this, EdDescripcion), f, 0);
    cab->addWidget(EdDescripcion, f++, 1, 1, 3);
    cab->addWidget(rotulo_ficha(QStringLiteral("Fecha ingreso:"), this, EdFecIngreso), f, 0);
    cab->addWidget(EdFecIngreso, f, 1);
    cab->addWidget(rotulo_ficha(QStringLiteral("Fecha garantía:"), this, EdFecGarantia), f, 2);
    cab->addWidget(EdFecGarantia, f++, 3);
    cab->addWidget(rotulo_ficha(QStringLiteral("Marca:"), this, EdMarca), f, 0);
    cab->addWidget(EdMarca, f, 1);
    cab->addWidget(rotulo_ficha(QStringLiteral("Modelo:"), this, EdModelo), f, 2);
    cab->addWidget(EdModelo, f++, 3);
    auto *grupo = new QHBoxLayout;
    grupo->addWidget(CbGrupo, 1);
    grupo->addWidget(BtGrupos);
    cab->addWidget(rotulo_ficha(QStringLiteral("Grupo activos:"), this, CbGrupo), f, 0);
    cab->addLayout(grupo, f, 1);
    cab->addWidget(rotulo_ficha(QStringLiteral("Subgrupo:"), this, CbSubgrupo), f, 2);
    cab->addWidget(CbSubgrupo, f++, 3);
    cab->addWidget(rotulo_ficha(QStringLiteral("Observaciones:"), this, EdObservaciones), f, 0);
    cab->addWidget(EdObservaciones, f++, 1, 1, 3);
    cab->setColumnStretch(1, 1);
    cab->setColumnStretch(3, 1);
    capa->addLayout(cab);

    PcLibros = new QTabWidget(this);
    PcLibros->setObjectName(QStringLiteral("PcLibros"));
    // The local books.
    auto *local = new QWidget(PcLibros);
    local->setObjectName(QStringLiteral("TsLocal"));
    {
        auto *g = new QGridLayout(local);
        g->setVerticalSpacing(2);
        EdMesesDep = caja_activo(local, "EdMesesDep", 5);
        EdVrOriginal = caja_activo(local, "EdVrOriginal", 22);
        EdVrOriginal->setAlignment(Qt::AlignRight);
        EdCtaDepD = caja_activo(local, "EdCtaDepD", 20);
        EdCtaDepC = caja_activo(local, "EdCtaDepC", 20);
        EdCtaConta = caja_activo(local, "EdCtaConta", 20);
        EdCtaIva = caja_activo(local, "EdCtaIva", 20);
        EdUnidadesVida = caja_activo(local, "EdUnidadesVida", 10);
        EdUnidadesVida->setAlignment(Qt::AlignRight);
        int r = 0;
        g->addWidget(rotulo_ficha(QStringLiteral("Meses depreciación:"), local, EdMesesDep), r, 0);
        g->addWidget(EdMesesDep, r, 1);
        g->addWidget(rotulo_ficha(QStringLiteral("Valor original:"), local, EdVrOriginal), r, 2);
        g->addWidget(EdVrOriginal, r++, 3);
        g->addWidget(rotulo_ficha(QStringLiteral("Cuentas Depreciación débito:"), local, EdCtaDepD), r, 0);
        g->addWidget(EdCtaDepD, r, 1);
        g->addWidget(rotulo_ficha(QStringLiteral("Crédito:"), local, EdCtaDepC), r, 2);
        g->addWidget(EdCtaDepC, r++, 3);
        g->addWidget(rotulo_ficha(QStringLiteral("Cuenta asociada al activo:"), local, EdCtaConta), r, 0);
        g->addWidget(EdCtaConta, r++, 1);
        g->addWidget(rotulo_ficha(QStringLiteral("Cta IVA:"), local, EdCtaIva), r, 0);
        g->addWidget(EdCtaIva, r, 1);
        g->addWidget(rotulo_ficha(QStringLiteral("Unidades vida útil:"), local, EdUnidadesVida), r, 2);
        g->addWidget(EdUnidadesVida, r++, 3);
        // These two controls are created in this mode alone, so muestre() and tome() test
        // ChDepreciable before using it, and muestre_valores() returns early without the mode.
        if (consulta_) {
            ChDepreciable = new QCheckBox(QStringLiteral("Depreciable"), local);
            ChDepreciable->setObjectName(QStringLiteral("ChDepreciable"));
            g->addWidget(ChDepreciable, r, 1);
            EdValorLocal = caja_valor_ficha(local, "EdValorLocal");
            g->addWidget(new QLabel(QStringLiteral("Vr. actual:"), local), r, 2);
            g->addWidget(EdValorLocal, r++, 3);
        }
        // The empty row after the last one takes the spare height, which keeps the fields together
        // at the top.
        g->setRowStretch(r, 1);
    }
    // This page has to stay at index 0 and NIIF at index 1: tome() uses those numbers to show the
    // tab of a refused box, and activacion() to tell which books are showing.
    PcLibros->addTab(local, QStringLiteral("Dec. 2649"));
    // The NIIF books.
    auto *niif = new QWidget(PcLibros);
    niif->setObjectName(QStringLiteral("TsNiif"));
    {
        auto *g = new QGridLayout(niif);
        g->setVerticalSpacing(2);
        EdVidaNiif = caja_activo(niif, "EdVidaNiif", 5);
        EdRescate = caja_activo(niif, "EdRescate", 20);
        EdRescate->setAlignment(Qt::AlignRight);
        EdCtaNiifD = caja_activo(niif, "EdCtaNiifD", 20);
        EdCtaNiifC = caja_activo(niif, "EdCtaNiifC", 20);
        EdCtaNiif = caja_activo(niif, "EdCtaNiif", 20);
        EdCtaDeterD = caja_activo(niif, "EdCtaDeterD", 20);
        EdCtaDeterC = caja_activo(niif, "EdCtaDeterC", 20);
        EdCtaIvaNiif = caja_activo(niif, "EdCtaIvaNiif", 20);
        int r = 0;
        g->addWidget(rotulo_ficha(QStringLiteral("Vida útil:"), niif, EdVidaNiif), r, 0);
        g->addWidget(EdVidaNiif, r, 1);
        g->addWidget(rotulo_ficha(consulta_ ? QStringLiteral("Vr. Rescate:") : QStringLiteral("Valor Rescate:"), niif, EdRescate), r, 2);
        g->addWidget(EdRescate, r++, 3);
        g->addWidget(rotulo_ficha(consulta_ ? QStringLiteral("Cuenta Depreciación débito:") : QStringLiteral("Cuentas Depreciación débito:"),
                            niif, EdCtaNiifD),
                     r, 0);
        g->addWidget(EdCtaNiifD, r, 1);
        g->addWidget(rotulo_ficha(QStringLiteral("Crédito:"), niif, EdCtaNiifC), r, 2);
        g->addWidget(EdCtaNiifC, r++, 3);
        g->addWidget(rotulo_ficha(QStringLiteral("Cuenta asociada al activo:"), niif, EdCtaNiif), r, 0);
        g->addWidget(EdCtaNiif, r++, 1);
        g->addWidget(rotulo_ficha(QStringLiteral("Cuenta Deterioro débito:"), niif, EdCtaDeterD), r, 0);
        g->addWidget(EdCtaDeterD, r, 1);
        g->addWidget(rotulo_ficha(QStringLiteral("Crédito:"), niif, EdCtaDeterC), r, 2);
        g->addWidget(EdCtaDeterC, r++, 3);
        g->addWidget(rotulo_ficha(QStringLiteral("Cta IVA:"), niif, EdCtaIvaNiif), r, 0);
        g->addWidget(EdCtaIvaNiif, r, 1);
        if (consulta_) {
            EdValorNiif = caja_valor_ficha(niif, "EdValorNiif");
            g->addWidget(new QLabel(QStringLiteral("Vr. actual:"), niif), r, 2);
            g->addWidget(EdValorNiif, r, 3);
        }
        ++r;
        g->setRowStretch(r, 1);
    }
    PcLibros->addTab(niif, QStringLiteral("NIIF"));
    // The card is narrow for two pairs a row: the boxes take the width, and the long captions
    // ("Cuentas Depreciación débito:") go over two lines instead of squeezing them.
    for (QWidget *libro : {local, niif}) {
        // The cast holds because both pages were given a QGridLayout above; a page with another
        // kind of layout must not join this loop.
        auto *g = static_cast<QGridLayout *>(libro->layout());
        g->setColumnStretch(1, 1);
        g->setColumnStretch(3, 1);
        for (QLabel *rotulo : libro->findChildren<QLabel *>())
            rotulo->setWordWrap(true);
        // Every box shows an account code or an amount of millions whole.
        for (QLineEdit *caja : libro->findChildren<QLineEdit *>())
            caja->setMinimumWidth(caja->fontMetrics().horizontalAdvance(QStringLiteral("99,999,999.00")) + 10);
    }
    capa->addWidget(PcLibros, 1);

    auto *botones = new QHBoxLayout;
    BtGrabar = ui::keyButton(QStringLiteral("F2: Grabar"), this, "BtGrabar");
    BtCancelar = ui::keyButton(QStringLiteral("Esc: Cancelar"), this, "BtCancelar");
    botones->addWidget(BtGrabar);
    if (consulta_) {
        BtDocumento = ui::keyButton(QStringLiteral("Documento"), this, "BtDocumento");
        BtCentros = ui::keyButton(QStringLiteral("Centros"), this, "BtCentros");
        botones->addWidget(BtDocumento);
        botones->addWidget(BtCentros);
        connect(BtDocumento, &QPushButton::clicked, this, [this] { abra_documentos(); });
        connect(BtCentros, &QPushButton::clicked, this, [this] { muestre_centros(); });
        RegistroPantallas::instancia().enlace(BtDocumento, QStringLiteral("Tfdocsact"));
    }
    botones->addStretch();
    botones->addWidget(BtCancelar);
    capa->addLayout(botones);
    connect(BtGrabar, &QPushButton::clicked, this, [this] { grabe(); });
    connect(BtCancelar, &QPushButton::clicked, this, [this] { leave(); });
    connect(BtGrupos, &QPushButton::clicked, this, [this] { abra_grupos(); });
    RegistroPantallas::instancia().enlace(BtGrupos, QStringLiteral("Tfgruposact"));
    // A group picked by the user loads its subgroups with none chosen, since the old subgroup
    // belonged to the old group. Code that sets the group itself blocks this signal and calls
    // cargue_subgrupos with the subgroup it wants to keep.
    connect(CbGrupo, &QComboBox::currentIndexChanged, this, [this] { cargue_subgrupos(QVariant()); });

    // The account boxes: their picker by a double click, their check when typed.
    nombres_cuenta_ = {{EdCtaConta, QStringLiteral("Activo")},   {EdCtaDepD, QStringLiteral("DepD")},
                       {EdCtaDepC, QStringLiteral("DepC")},      {EdCtaNiif, QStringLiteral("ActivoN")},
                       {EdCtaNiifD, QStringLiteral("DepND")},    {EdCtaNiifC, QStringLiteral("DepNC")},
                       {EdCtaDeterD, QStringLiteral("DetND")},   {EdCtaDeterC, QStringLiteral("DetNC")}};
    // The two IVA boxes are in this list but not in nombres_cuenta_, so they get the check on
    // typing and no picker. The names in that map must differ from one another, because
    // activacion() searches it backwards, from name to box.
    for (QLineEdit *caja : {EdCtaConta, EdCtaDepD, EdCtaDepC, EdCtaIva, EdCtaNiif, EdCtaNiifD, EdCtaNiifC, EdCtaDeterD, EdCtaDeterC,
                            EdCtaIvaNiif}) {
        caja->installEventFilter(this);
        connect(caja, &QLineEdit::editingFinished, this, [this, caja] { cuenta_digitada(caja); });
    }
    // A readable amount is rewritten with two decimals on leaving the box. Text that cannot be
    // read stays as typed, so the user can correct it, and tome() refuses it on saving.
    for (QLineEdit *caja : {EdRescate, EdVrOriginal})
        connect(caja, &QLineEdit::editingFinished, this, [caja] {
            if (const auto v = monto_ficha(caja))
                caja->setText(db::formatDisplay(*v, 2));
        });

    if (consulta_)
        cree_panel_centros();
}

void FichaActivo::cree_panel_centros()
{
    // The panel is a child of the card but belongs to no layout, so it can lie over the tabs;
    // muestre_centros() gives it its place and size.
    PnCentros = new QFrame(this);
    PnCentros->setObjectName(QStringLiteral("PnCentros"));
    PnCentros->setFrameShape(QFrame::Panel);
    PnCentros->setFrameShadow(QFrame::Raised);
    // A child widget does not paint its own background by default, and the tabs underneath would
    // show through.
    PnCentros->setAutoFillBackground(true);
    auto *capa = new QVBoxLayout(PnCentros);
    capa->setContentsMargins(4, 4, 4, 4);
    capa->setSpacing(2);
    auto *titulo = new QLabel(QStringLiteral("Centros por activo"), PnCentros);
    titulo->setAlignment(Qt::AlignCenter);
    capa->addWidget(titulo);
    DgCentros = new ui::DataGrid(PnCentros);
    DgCentros->setObjectName(QStringLiteral("DgCentros"));
    DgCentros->setModel(TActivocent);
    DgCentros->setExportName(QStringLiteral("Centros"));
    DgCentros->setNumberFormat(QStringLiteral("ACCE_PORC"), QStringLiteral("#,##0.0000"));
    capa->addWidget(DgCentros, 1);
    // A double click on the triple opens the cost centres; their choice comes back when the card is
    // active again. A sub-centre typed is checked as every centre box checks it.
    for (const char *campo : {"ACCE_PROY", "ACCE_CENTRO", "ACCE_SUBCEN"})
        DgCentros->setCellDoubleClick(QString::fromLatin1(campo), [](ui::DataGrid &, const QModelIndex &) {
            abra_pantalla(QStringLiteral("Tfcentros"));
        });
    // The check lets the edit go on in every case and refuses a code by emptying valor through the
    // reference. An empty cell passes as it is.
    DgCentros->setCellCheck(QStringLiteral("ACCE_SUBCEN"), [this](ui::DataGrid &, const QModelIndex &, QVariant &valor) {
        const QString subcentro = valor.toString().trimmed();
        if (subcentro.isEmpty() || !fdmcnt)
            return true;
        // Starts as false so that a failed query empties the cell just as an unknown code does.
        bool existe = false;
        try {
            // The three codes are checked as one: project and centre come from the current row of
            // TActivocent and only the sub-centre from the cell, so the first two should be filled
            // in before it.
            existe = fdmcnt->valide_centro(TActivocent->text(QStringLiteral("ACCE_PROY")).trimmed(),
                                           TActivocent->text(QStringLiteral("ACCE_CENTRO")).trimmed(), subcentro);
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
        }
        if (!existe)
            valor = QVariant();
        return true;
    });
    // Adds up the percentages under the grid, so rows of 60.0000 and 40.0000 show 100.0000.
    PieCentros = new ui::GridFooter(DgCentros, PnCentros);
    PieCentros->setObjectName(QStringLiteral("PieCentros"));
    PieCentros->setSumColumns({QStringLiteral("ACCE_PORC")});
    PieCentros->setSumFormat(QStringLiteral("ACCE_PORC"), QStringLiteral("#,##0.0000"));
    capa->addWidget(PieCentros);
    auto *abajo = new QHBoxLayout;
    // No button for posting is offered here: the row being edited is posted by grabe_centros(), or
    // by grabe() with the whole card.
    NvCentros = new ui::DataNavigator(TActivocent,
                                      ui::DataNavigator::Moves | ui::DataNavigator::Insert | ui::DataNavigator::Delete |
                                          ui::DataNavigator::Cancel,
                                      PnCentros);
    NvCentros->setObjectName(QStringLiteral("NvCentros"));
    abajo->addWidget(NvCentros);
    abajo->addStretch();
    BtGrabarCentros = ui::keyButton(QStringLiteral("F2:Grabar"), PnCentros, "BtGrabarCentros");
    BtCancelarCentros = ui::keyButton(QStringLiteral("Esc:Cancela"), PnCentros, "BtCancelarCentros");
    abajo->addWidget(BtGrabarCentros);
    abajo->addWidget(BtCancelarCentros);
    capa->addLayout(abajo);
    connect(BtGrabarCentros, &QPushButton::clicked, this, [this] { grabe_centros(); });
    connect(BtCancelarCentros, &QPushButton::clicked, this, [this] { cancele_centros(); });
    PnCentros->hide();
}

// --- groups --------------------------------------------------------------------------------------

void FichaActivo::cargue_grupos()
{
    // Both choices are read before the list is cleared and found again by id, so groups added or
    // renamed meanwhile do not shift them. A database error passes through to the callers,
    // nuevo(), lea() and activacion(), which report it.
    const QVariant grupo = CbGrupo->currentData();
    const QVariant subgrupo = CbSubgrupo->currentData();
    // Without the blocker, clearing and refilling the list would run cargue_subgrupos with no
    // subgroup to keep, querying for nothing along the way.
    const QSignalBlocker bloqueo(CbGrupo);
    CbGrupo->clear();
    // The blank entry carries an invalid QVariant, which tome() stores as "no group".
    CbGrupo->addItem(QString(), QVariant());
    // A group without a name is listed by its id, so group 7 with a blank name appears as "7" and
    // not as a second empty line.
    for (const db::Row &r : fdm->Velquor.select(QStringLiteral("select ACGR_ID, ACGR_NOM from ACTIVOS_GRUPOS order by ACGR_NOM, ACGR_ID")))
        CbGrupo->addItem(r.text(1).trimmed().isEmpty() ? r.text(0) : r.text(1).trimmed(), r.value(0).toInt());
    // An id that is no longer in the table gives -1 and falls back to the blank entry.
    const int i = grupo.isValid() ? CbGrupo->findData(grupo) : 0;
    CbGrupo->setCurrentIndex(i < 0 ? 0 : i);
    cargue_subgrupos(subgrupo);
}

// Fills the subgroups of the current group and selects elegido when it is among them, otherwise
// the blank entry. Without a group the blank entry is all there is. Errors are reported here
// because the combo's signal also calls this, with nobody above to catch them.
void FichaActivo::cargue_subgrupos(const QVariant &elegido)
{
    const QVariant grupo = CbGrupo->currentData();
    CbSubgrupo->clear();
    CbSubgrupo->addItem(QString(), QVariant());
    if (grupo.isValid()) {
        try {
            for (const db::Row &r : fdm->Velquor.select(
                     QStringLiteral("select ACSG_ID, ACSG_NOMBRE from ACTIVOS_SUBGRUPO where ACGR_ID = ? order by ACSG_NOMBRE, ACSG_ID"),
                     {grupo}))
                CbSubgrupo->addItem(r.text(1).trimmed().isEmpty() ? r.text(0) : r.text(1).trimmed(), r.value(0).toInt());
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
        }
    }
    const int i = elegido.isValid() ? CbSubgrupo->findData(elegido) : 0;
    CbSubgrupo->setCurrentIndex(i < 0 ? 0 : i);
}

// --- the record ----------------------------------------------------------------------------------

void FichaActivo::nuevo()
{
    // Set even if opening the dataset fails below; grabe() also asks for an active TActivos, so
    // nothing can be saved in that case.
    encontrado_ = true;
    try {
        cargue_grupos();
        TActivos->close();
        // The query is run just to open the dataset with its columns; the record edited on the
        // card is the one inserted next.
        TActivos->setParam(QStringLiteral("COD"), QStringLiteral("0"));
        TActivos->open();
        TActivos->insert();
        // A new asset starts as active and depreciable. A card without the "Depreciable" box has
        // no other source for ACFJ_DEP, so this is the value it saves.
        TActivos->setValue(QStringLiteral("ACFJ_ACTIVO"), QStringLiteral("S"));
        TActivos->setValue(QStringLiteral("ACFJ_DEP"), QStringLiteral("S"));
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    muestre();
}

// Returns true only once the asset's row has been read. encontrado_ stays false until then, which
// keeps grabe(), the documents and the centres from working on a card that failed to load, even
// though codigo_ is already set.
bool FichaActivo::lea(const QString &codigo)
{
    codigo_ = codigo;
    encontrado_ = false;
    try {
        cargue_grupos();
        TActivos->close();
        TActivos->setParam(QStringLiteral("COD"), codigo);
        TActivos->open();
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return false;
    }
    if (!TActivos->isActive() || TActivos->isEmpty()) {
        ui::dialogs().information(QStringLiteral("No se encontró el activo ") + codigo);
        return false;
    }
    encontrado_ = true;
    // The row goes into edit state at once, but nothing reaches the database before grabe()
    // applies it.
    TActivos->edit();
    try {
        // Asked of the database directly because TActivocent is not opened until the centres panel
        // is first shown. An asset without centres gives 0, so its first row becomes item 1.
        ultimo_item_ = fdm->Velquor
                           .selectValue(QStringLiteral("select coalesce(max(ACCE_ITEM), 0) from ACTIVOS_CENTROS where ACFJ_COD = ?"),
                                        {codigo})
                           .toInt();
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    muestre();
    muestre_valores();
    return true;
}

// Copies the record into the boxes. The groups must be loaded beforehand, as nuevo() and lea() do,
// because an id missing from the list would show as blank.
void FichaActivo::muestre()
{
    // An empty dataset in Browse has nothing to show, but one with a row just inserted is no
    // longer in Browse, so a new asset gets through.
    if (!TActivos->isActive() || (TActivos->state() == db::ClientDataSet::Browse && TActivos->isEmpty()))
        return;
    auto texto = [this](const char *campo) { return TActivos->text(QString::fromLatin1(campo)).trimmed(); };
    EdCodigo->setText(texto("ACFJ_COD"));
    EdDescripcion->setText(texto("ACFJ_DESC"));
    const QDate ingreso = TActivos->value(QStringLiteral("ACFJ_FECING")).toDate();
    const QDate garantia = TActivos->value(QStringLiteral("ACFJ_FECGAR")).toDate();
    EdFecIngreso->setDate(ingreso.isValid() ? ingreso : kActivoSinFecha);
    EdFecGarantia->setDate(garantia.isValid() ? garantia : kActivoSinFecha);
    EdMarca->setText(texto("ACFJ_MARCA"));
    EdModelo->setText(texto("ACFJ_MODELO"));
    EdObservaciones->setPlainText(TActivos->text(QStringLiteral("ACFJ_OBS")));
    const QVariant grupo = TActivos->value(QStringLiteral("ACGR_ID"));
    {
        // Blocked so that the subgroups are loaded once, below, with the record's own subgroup,
        // and not first with none.
        const QSignalBlocker bloqueo(CbGrupo);
        const int i = grupo.isNull() ? 0 : CbGrupo->findData(grupo.toInt());
        CbGrupo->setCurrentIndex(i < 0 ? 0 : i);
    }
    const QVariant subgrupo = TActivos->value(QStringLiteral("ACSG_ID"));
    cargue_subgrupos(subgrupo.isNull() ? QVariant() : QVariant(subgrupo.toInt()));
    EdMesesDep->setText(texto("ACFJ_MESDEP"));
    EdVrOriginal->setText(db::formatDisplay(TActivos->value(QStringLiteral("ACFJ_VRORIG")), 2));
    EdUnidadesVida->setText(texto("ACFJ_UNITOT"));
    EdCtaDepD->setText(texto("ACFJ_CTADEPD"));
    EdCtaDepC->setText(texto("ACFJ_CTADEPC"));
    EdCtaConta->setText(texto("ACFJ_CTACONTA"));
    EdCtaIva->setText(texto("ACFJ_CTAIVA"));
    // Anything but "N" counts as depreciable, null included; tome() then writes a plain "S" or
    // "N".
    if (ChDepreciable)
        ChDepreciable->setChecked(texto("ACFJ_DEP") != QLatin1String("N"));
    EdVidaNiif->setText(texto("ACFJ_DEPNIIF"));
    EdRescate->setText(db::formatDisplay(TActivos->value(QStringLiteral("ACFJ_RESCATE")), 2));
    EdCtaNiifD->setText(texto("ACFJ_CTANIIFD"));
    EdCtaNiifC->setText(texto("ACFJ_CTANIIFC"));
    EdCtaNiif->setText(texto("ACFJ_CTANIIF"));
    EdCtaDeterD->setText(texto("ACFJ_CTADETERD"));
    EdCtaDeterC->setText(texto("ACFJ_CTADETERC"));
    EdCtaIvaNiif->setText(texto("ACFJ_CTAIVANIIF"));
    // The code is the key by which codigo_ finds the centres, the book values and the documents,
    // so it cannot change on an existing asset.
    EdCodigo->setReadOnly(consulta_);
    if (consulta_)
        EdCodigo->setFocusPolicy(Qt::NoFocus);
}

void FichaActivo::muestre_valores()
{
    if (!consulta_ || !encontrado_ || !fdmcnt)
        return;
    EdValorLocal->clear();
    EdValorNiif->clear();
    try {
        QString fecha;
        // Day 31 is passed whatever the period; compone_fecha turns it into the date text given to
        // both procedures.
        fdmcnt->compone_fecha(31, fecha);
        // The book values belong to the database's procedures; a database without them shows none.
        for (const auto &[procedimiento, caja] : {std::pair{QStringLiteral("ACTIVO_VALOR"), EdValorLocal},
                                                   std::pair{QStringLiteral("ACTIVO_VALOR_NIIF"), EdValorNiif}}) {
            // Firebird lists its stored procedures in RDB$PROCEDURES. When the name is not there
            // the box keeps the blank left by clear(), and the other book is still tried.
            if (fdm->Velquor.selectValue(QStringLiteral("select count(*) from RDB$PROCEDURES where RDB$PROCEDURE_NAME = ?"),
                                         {procedimiento})
                    .toInt() == 0)
                continue;
            // The procedure name is joined into the text because SQL does not accept an identifier
            // as a parameter; it comes only from the two literals above. The code and the date are
            // bound.
            const QVariant valor = fdm->Velquor.selectValue(
                QStringLiteral("select VALOR from ") + procedimiento + QStringLiteral("(?, ?, 'S')"), {codigo_, fecha});
            // A null is formatted as zero, which sets an asset without value apart from a
            // procedure that does not exist.
            caja->setText(db::formatDisplay(valor.isNull() ? QVariant::fromValue(db::Decimal()) : valor, 2));
        }
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
}

// Reads every number before it touches the dataset, so a bad one stops the save with the record
// unchanged. Each refusal gives its message, brings up the tab that holds the box and puts the
// cursor in it.
bool FichaActivo::tome()
{
    const std::optional<int> meses = entero_ficha(EdMesesDep);
    if (!meses) {
        ui::dialogs().information(QStringLiteral("Los meses de depreciación deben ser un número entero."));
        // The tab is changed before the focus is set, so that the box is showing when it receives
        // the cursor.
        PcLibros->setCurrentIndex(0);
        EdMesesDep->setFocus();
        return false;
    }
    const std::optional<int> vida = entero_ficha(EdVidaNiif);
    if (!vida) {
        ui::dialogs().information(QStringLiteral("La vida útil debe ser un número entero de meses."));
        PcLibros->setCurrentIndex(1);
        EdVidaNiif->setFocus();
        return false;
    }
    const std::optional<db::Decimal> original = monto_ficha(EdVrOriginal);
    // Zero is accepted, and so is a blank box, which monto_ficha reads as zero.
    if (!original || *original < db::Decimal()) {
        ui::dialogs().information(QStringLiteral("El valor original no es un valor válido."));
        PcLibros->setCurrentIndex(0);
        EdVrOriginal->setFocus();
        return false;
    }
    // entero_ficha is not used here because units may go beyond its limit: 50000 is accepted in
    // this box. The bound is that of int, so a ten-digit 3000000000 is refused by toInt.
    bool unidades_ok = true;
    const QString texto_unidades = EdUnidadesVida->text().trimmed();
    const int unidades = texto_unidades.isEmpty() ? 0 : texto_unidades.toInt(&unidades_ok);
    if (!unidades_ok || unidades < 0) {
        ui::dialogs().information(QStringLiteral("Las unidades de vida útil deben ser un número entero."));
        PcLibros->setCurrentIndex(0);
        EdUnidadesVida->setFocus();
        return false;
    }
    const std::optional<db::Decimal> rescate = monto_ficha(EdRescate);
    if (!rescate || *rescate < db::Decimal()) {
        ui::dialogs().information(QStringLiteral("El valor de rescate no es un valor válido."));
        PcLibros->setCurrentIndex(1);
        EdRescate->setFocus();
        return false;
    }
    // Only a record back in Browse needs edit(). One still being inserted is left as it is, so a
    // new asset goes on being an insert.
    if (TActivos->state() == db::ClientDataSet::Browse && !TActivos->edit())
        return false;
    // Blank boxes are stored as null and not as empty text. The code does not go through this
    // helper because grabe() has already refused a blank one.
    auto texto = [](const QLineEdit *caja) -> QVariant {
        const QString t = caja->text().trimmed();
        return t.isEmpty() ? QVariant() : QVariant(t);
    };
    auto fecha = [](const ui::DateBox *caja) -> QVariant {
        return caja->date() == kActivoSinFecha ? QVariant() : QVariant(caja->date());
    };
    const struct {
        const char *campo;
        QVariant valor;
    } valores[] = {
        {"ACFJ_COD", EdCodigo->text().trimmed()},
        {"ACFJ_DESC", texto(EdDescripcion)},
        {"ACFJ_FECING", fecha(EdFecIngreso)},
        {"ACFJ_FECGAR", fecha(EdFecGarantia)},
        {"ACFJ_MARCA", texto(EdMarca)},
        {"ACFJ_MODELO", texto(EdModelo)},
        {"ACFJ_OBS", EdObservaciones->toPlainText().isEmpty() ? QVariant() : QVariant(EdObservaciones->toPlainText())},
        {"ACGR_ID", CbGrupo->currentData()},
        {"ACSG_ID", CbSubgrupo->currentData()},
        {"ACFJ_MESDEP", *meses},
        {"ACFJ_VRORIG", QVariant::fromValue(*original)},
        {"ACFJ_UNITOT", unidades},
        {"ACFJ_CTADEPD", texto(EdCtaDepD)},
        {"ACFJ_CTADEPC", texto(EdCtaDepC)},
        {"ACFJ_CTACONTA", texto(EdCtaConta)},
        {"ACFJ_CTAIVA", texto(EdCtaIva)},
        {"ACFJ_DEPNIIF", *vida},
        {"ACFJ_RESCATE", QVariant::fromValue(*rescate)},
        {"ACFJ_CTANIIFD", texto(EdCtaNiifD)},
        {"ACFJ_CTANIIFC", texto(EdCtaNiifC)},
        {"ACFJ_CTANIIF", texto(EdCtaNiif)},
        {"ACFJ_CTADETERD", texto(EdCtaDeterD)},
        {"ACFJ_CTADETERC", texto(EdCtaDeterC)},
        {"ACFJ_CTAIVANIIF", texto(EdCtaIvaNiif)},
    };
    // Stops at the first field the dataset refuses. Fields set before it stay in the row under
    // edit, which has not been posted.
    for (const auto &v : valores)
        if (!TActivos->setValue(QString::fromLatin1(v.campo), v.valor))
            return false;
    if (ChDepreciable && !TActivos->setValue(QStringLiteral("ACFJ_DEP"), ChDepreciable->isChecked() ? QStringLiteral("S") : QStringLiteral("N")))
        return false;
    return true;
}

// Saves in a fixed order: finish what is being typed, check code and permission, move the boxes
// into the record, apply the asset, apply the centres, leave. Any step that fails returns false
// and keeps the card open.
bool FichaActivo::grabe()
{
    if (!encontrado_ || !TActivos->isActive()) {
        fdm->ENoManejada(QStringLiteral("No hay un activo para grabar."));
        return false;
    }
    // Dates and amounts being typed are read first.
    for (ui::DateBox *d : {EdFecIngreso, EdFecGarantia})
        if (!d->commitTyped())
            return false;
    // Pressing F2 does not move the focus, so editingFinished has not fired for the account being
    // typed and its check has to run here. For any other focused widget the cast or the test fails
    // and the step is skipped.
    if (auto *caja = qobject_cast<QLineEdit *>(focusWidget()); caja && (nombres_cuenta_.contains(caja) || caja == EdCtaIva ||
                                                                         caja == EdCtaIvaNiif))
        if (!cuenta_digitada(caja))
            return false;
    if (EdCodigo->text().trimmed().isEmpty()) {
        ui::dialogs().information(QStringLiteral("Falta ingresar el código del activo."));
        EdCodigo->setFocus();
        return false;
    }
    // Asked before tome(), so a refusal leaves the record untouched. It uses the code the card was
    // loaded with.
    if (consulta_ && !puede_cambiar_activo(codigo_))
        return false;
    if (!tome())
        return false;
    if (TActivos->state() != db::ClientDataSet::Browse && !TActivos->post())
        return false;
    if (TActivos->applyUpdates(0) != 0) {
        // What was typed stays on the card; the error handler said why.
        TActivos->edit();
        return false;
    }
    // Centre rows typed and not yet applied go with the asset.
    if (TActivocent->isActive()) {
        // The asset is already stored at this point. If a centre row is refused the card stays
        // open with that row pending, and the next F2 reopens the asset through the edit() in
        // tome() and tries the centres again.
        if (TActivocent->state() != db::ClientDataSet::Browse && !TActivocent->post())
            return false;
        if (TActivocent->changeCount() > 0 && TActivocent->applyUpdates(0) != 0)
            return false;
    }
    cerrando_ = true;
    ui::ScreenBase::leave();
    return true;
}

void FichaActivo::leave()
{
    cerrando_ = true;
    ui::ScreenBase::leave();
}

void FichaActivo::closeEvent(QCloseEvent *evento)
{
    // Closing drops whatever was not applied: cancel() gives up the row being edited and
    // cancelUpdates() the rows posted but not sent. After a successful grabe() both datasets have
    // been applied, so nothing is lost.
    for (db::ClientDataSet *ds : {TActivocent, TActivos})
        if (ds->isActive()) {
            ds->cancel();
            ds->cancelUpdates();
        }
    ui::ScreenBase::closeEvent(evento);
}

// F2 saves the whole card even while the centres panel is in front; storing the centres alone is
// left to the panel's own button.
bool FichaActivo::functionKey(int key)
{
    if (key == Qt::Key_F2) {
        grabe();
        return true;
    }
    return false;
}

// --- accounts ------------------------------------------------------------------------------------

bool FichaActivo::es_niif(const QLineEdit *caja) const
{
    // Has to name each account box of the NIIF tab. The answer decides which chart checks the
    // account, which picker opens and on which tab a picked account is accepted, so a new box left
    // out would be treated as local.
    return caja == EdCtaNiif || caja == EdCtaNiifD || caja == EdCtaNiifC || caja == EdCtaDeterD || caja == EdCtaDeterC ||
           caja == EdCtaIvaNiif;
}

// Checks an account the user typed and empties the box if it does not exist. Qt sets isModified on
// typing and resets it in setText, so accounts put there by muestre() or by a picker are accepted
// without a query.
bool FichaActivo::cuenta_digitada(QLineEdit *caja)
{
    if (!caja->isModified() || !fdmcnt)
        return true;
    // Reset before the check, so that an editingFinished arriving while it runs, or a later one
    // without new typing, returns at once.
    caja->setModified(false);
    const QString cuenta = caja->text().trimmed();
    if (cuenta.isEmpty())
        return true;
    // A query that throws leaves this false, so an account that could not be checked is cleared as
    // well.
    bool ok = false;
    try {
        ok = es_niif(caja) ? fdmcnt->valide_cuenta_niif(cuenta) : fdmcnt->valide_cuenta(cuenta);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    if (!ok)
        caja->clear();
    return ok;
}

void FichaActivo::elija_cuenta(QLineEdit *caja)
{
    // A box that is not in the map gives an empty name, and no picker opens.
    const QString nombre = nombres_cuenta_.value(caja);
    if (nombre.isEmpty())
        return;
    // The picker gives no direct answer to this call, so the name of the asking box is kept until
    // activacion() finds the chosen account in fdmcnt.
    recordada_ = nombre;
    if (fdmcnt)
        fdmcnt->texto_busqueda_cuenta = caja->text().trimmed();
    abra_pantalla(es_niif(caja) ? QStringLiteral("Tfcuentasniif") : QStringLiteral("Tfcuentas"));
}

void FichaActivo::activacion()
{
    if (!fdmcnt)
        return;
    // The leading :: is needed: inside the class a plain tome would find the member that reads the
    // boxes.
    const QString cuenta = ::tome(fdmcnt->cuenta_seleccionada).trimmed();
    if (!cuenta.isEmpty() && !recordada_.isEmpty()) {
        const bool tab_niif = PcLibros->currentIndex() == 1;
        QLineEdit *caja = nombres_cuenta_.key(recordada_, nullptr);
        // The account goes into the box that asked, when its tab is the one showing.
        if (caja && es_niif(caja) == tab_niif)
            caja->setText(cuenta);
    }
    // A triple chosen in the cost centres goes into the centre row under the cursor (a new one when
    // there is none).
    if (PnCentros && PnCentros->isVisible() && !fdmcnt->subcentro_seleccionado.isEmpty()) {
        const QString proyecto = ::tome(fdmcnt->proyecto_seleccionado).trimmed();
        const QString centro = ::tome(fdmcnt->centro_seleccionado).trimmed();
        const QString subcentro = ::tome(fdmcnt->subcentro_seleccionado).trimmed();
        // A row is appended only when there is none, and onNewRecord then gives it the asset code
        // and item. If append() fails, the choice is not written.
        if (TActivocent->isActive() && (!TActivocent->isEmpty() || TActivocent->append())) {
            TActivocent->setValue(QStringLiteral("ACCE_PROY"), proyecto);
            TActivocent->setValue(QStringLiteral("ACCE_CENTRO"), centro);
            TActivocent->setValue(QStringLiteral("ACCE_SUBCEN"), subcentro);
        }
        DgCentros->setFocus();
    }
    // The groups screen may have changed the list while the card was in the background;
    // cargue_grupos() keeps the current choice.
    if (encontrado_) {
        try {
            cargue_grupos();
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
        }
    }
}

// Returning true consumes the double click, so the line edit does not also select the word under
// the cursor. The IVA boxes are not in the map, and their double click goes on to the base class.
bool FichaActivo::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::MouseButtonDblClick)
        if (auto *caja = qobject_cast<QLineEdit *>(objeto); caja && nombres_cuenta_.contains(caja)) {
            elija_cuenta(caja);
            return true;
        }
    return ui::ScreenBase::eventFilter(objeto, evento);
}

// --- buttons -------------------------------------------------------------------------------------

void FichaActivo::abra_documentos()
{
    if (!encontrado_ || !RegistroPantallas::instancia().existe(QStringLiteral("Tfdocsact")))
        return;
    // The code is left in fdmcnt before the documents screen opens, since abra_pantalla is given
    // nothing but the screen's name.
    if (fdmcnt)
        fdmcnt->activo_seleccionado = codigo_;
    abra_pantalla(QStringLiteral("Tfdocsact"));
}

void FichaActivo::abra_grupos()
{
    abra_pantalla(QStringLiteral("Tfgruposact"));
}

void FichaActivo::muestre_centros()
{
    if (!PnCentros || !encontrado_)
        return;
    try {
        // The rows are loaded the first time the panel is shown; after that it reappears with the
        // dataset as it stands.
        if (!TActivocent->isActive()) {
            TActivocent->setParam(QStringLiteral("COD"), codigo_);
            TActivocent->open();
        }
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return;
    }
    // The tabs and the panel have the same parent, so this rectangle can be used without
    // converting coordinates.
    const QRect zona = PcLibros->geometry();
    PnCentros->setGeometry(zona.adjusted(0, 0, 0, 0));
    PnCentros->show();
    // Brings the panel in front of the tabs, its siblings, which cover the same area.
    PnCentros->raise();
    DgCentros->setFocus();
}

// Stores the centre rows alone and leaves the asset's own changes pending. The panel closes only
// when all rows were applied; otherwise it stays open with them.
bool FichaActivo::grabe_centros()
{
    if (!PnCentros || !TActivocent->isActive())
        return false;
    if (TActivocent->state() != db::ClientDataSet::Browse && !TActivocent->post())
        return false;
    if (TActivocent->applyUpdates(0) != 0)
        return false;
    PnCentros->hide();
    return true;
}

// Drops the centre changes that were not applied, both the row being edited and those already
// posted, and keeps everything typed on the rest of the card.
void FichaActivo::cancele_centros()
{
    if (!PnCentros)
        return;
    if (TActivocent->isActive()) {
        TActivocent->cancel();
        TActivocent->cancelUpdates();
    }
    PnCentros->hide();
}
