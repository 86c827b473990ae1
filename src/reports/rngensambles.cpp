/*
 * Builds three report screens that turn a date range, two prefix bounds and a few choices into a
 * stored-procedure call, a print layout, a column list for export and a composed title.
 * TRangoDocumentos sets up what they share: the current month, the prefix boxes and the event
 * filter that composes the title. Each screen's constructor adds its own controls to the parameter
 * grid and ends with termine_documentos(). From then on the controls are the state: the query and
 * the title read them at each call instead of keeping copies. The shortage screen also keeps a
 * flag for an upper prefix that was left empty.
 */
#include "reports/rngensambles.h"

#include "platform/db/clock.h"
#include "platform/db/database.h"
#include "platform/report/report.h"
#include "platform/ui/datebox.h"
#include "shell/dm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateTimeEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <exception>
#include <utility>

namespace {

// Describes a screen that works by document: the period is on, the item ranges and the order
// choice are off. Only the assemblies screen passes a warehouse list; the other two take the
// default, Ninguna, which termine_documentos() tests later.
reportes::Marco marco_documentos(const char *clase, const QString &titulo, QSize tamano, const char *proyecto, const char *exportacion,
                                 reportes::ListaBodegas bodegas = reportes::ListaBodegas::Ninguna)
{
    reportes::Marco m;
    m.clase = QString::fromLatin1(clase);
    m.titulo = titulo;
    m.tamano = tamano;
    m.periodo = true;
    m.bodegas = bodegas;
    m.proyecto = QString::fromLatin1(proyecto);
    m.exportacion = QString::fromLatin1(exportacion);
    m.articulos = false;
    m.orden = false;
    return m;
}

// The assemblies and production screens' own message for a run without rows.
reportes::Marco sin_datos_del_reporte(reportes::Marco m)
{
    m.sin_datos = QStringLiteral("No hay datos para el reporte.");
    return m;
}

QCheckBox *casilla_ensambles(QWidget *padre, const QString &texto, const char *nombre)
{
    auto *c = new QCheckBox(texto, padre);
    c->setObjectName(QString::fromLatin1(nombre));
    return c;
}

QLineEdit *caja_prefijo(QWidget *padre, const char *nombre)
{
    auto *c = new QLineEdit(padre);
    c->setObjectName(QString::fromLatin1(nombre));
    // Four characters is also the length of the "zzzz" that the shortage screen writes into such a
    // box, so that text fits uncut.
    c->setMaxLength(4);
    return c;
}

QComboBox *lista_ensambles(QWidget *padre, const char *nombre)
{
    auto *c = new QComboBox(padre);
    c->setObjectName(QString::fromLatin1(nombre));
    return c;
}

// The operators of the assemblies (ENSAMBLE_OPERARIO) after the list's first
// entry, their ids as data.
void llene_operarios(QComboBox *caja)
{
    // Without the data module the list keeps just the entry its caller added, and the screen's
    // constructor goes on.
    if (!fdm)
        return;
    try {
        for (const db::Row &r : fdm->Velquor.select(QStringLiteral("select ENOP_ID, ENOP_NOMBRE from "
                                                                   "ENSAMBLE_OPERARIO order by ENOP_ID")))
            caja->addItem(r.text(1).trimmed(), r.value(0).toInt());
    } catch (const std::exception &e) {
        // A failed query is handed over here; operators already added stay in the list.
        fdm->ENoManejada(e);
    }
}

// The id a list's entry carries: 0 for its first ("Todos", "Todas").
int id_lista_ensambles(const QComboBox *caja) { return caja->currentIndex() > 0 ? caja->currentData().toInt() : 0; }

QString si_no_ensambles(bool si) { return si ? QStringLiteral("S") : QStringLiteral("N"); }

}   // namespace

// Appends without clearing, so the caller must put its "Todas" entry in first:
// id_lista_ensambles() reads index 0 as "no choice" and returns 0 for it. Like the operators'
// list, it adds nothing when there is no data module.
void llene_maquinas(QComboBox *caja)
{
    if (!fdm)
        return;
    try {
        for (const db::Row &r : fdm->Velquor.select(QStringLiteral("select ENMA_ID, ENMA_NOMBRE from ENSAMBLE_MAQUINA "
                                                                   "order by ENMA_ID")))
            caja->addItem(r.text(1).trimmed(), r.value(0).toInt());
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
}

// === what the three screens share
// ================================================================

TRangoDocumentos::TRangoDocumentos(reportes::Marco marco, QWidget *parent) : TRangoReporte(std::move(marco), parent)
{
    // Today is read once, so both bounds belong to the same month. On 10 February 2024 the period
    // becomes 2024/02/01 to 2024/02/29, as daysInMonth() accounts for leap years.
    const QDate hoy = db::Clock::today();
    EFecIni->setDate(QDate(hoy.year(), hoy.month(), 1));
    EFecFin->setDate(QDate(hoy.year(), hoy.month(), hoy.daysInMonth()));
    Pref = caja_prefijo(this, "Pref");
    Prefhasta = caja_prefijo(this, "Prefhasta");
    // The filter is installed for every screen derived from this one; a screen that does not want
    // it clears titulo_al_entrar, which eventFilter() tests when the event arrives.
    ETit->installEventFilter(this);
}

// Trims first, so a box with only spaces counts as empty and gives a null QVariant, which is bound
// as NULL. " AB " gives "AB".
QVariant TRangoDocumentos::limite(const QLineEdit *caja)
{
    const QString t = caja->text().trimmed();
    return t.isEmpty() ? QVariant() : QVariant(t);
}

// The text starts with a space so that it can follow a caption directly: March 2024 gives "
// Fechas:2024/03/01...2024/03/31".
QString TRangoDocumentos::texto_fechas() const
{
    return QStringLiteral(" Fechas:") + EFecIni->date().toString(QStringLiteral("yyyy/MM/dd")) + QStringLiteral("...") +
           EFecFin->date().toString(QStringLiteral("yyyy/MM/dd"));
}

// Each screen's constructor calls this last, once its own controls are in the grid.
void TRangoDocumentos::termine_documentos()
{
    termine_creacion();
    // A user of a branch reports on that branch: no choice shown.
    if (fdm && fdm->agencia_usuario != 0) {
        // The combo is only hidden, not removed. Its caption has no member of its own and is found
        // by its exact text, so a change to the "Agencia:" caption must be made here too.
        CboAgencia->hide();
        for (QLabel *l : GbBodegas->findChildren<QLabel *>())
            if (l->text() == QLatin1String("Agencia:"))
                l->hide();
        // Without a warehouse list the group box goes as a whole; with one, as on the assemblies
        // screen, it stays for the warehouse range.
        if (marco().bodegas == reportes::ListaBodegas::Ninguna)
            GbBodegas->hide();
    }
}

// Watches the title box only to act when it takes the focus. The event always goes on to the base
// class, so the box still handles its focus as usual.
bool TRangoDocumentos::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ETit && event->type() == QEvent::FocusIn && titulo_al_entrar)
        compone_titulo();
    return TRangoReporte::eventFilter(watched, event);
}

// === assemblies
// ==================================================================================

Tfrngensambles::Tfrngensambles(QWidget *parent)
    : TRangoDocumentos(sin_datos_del_reporte(marco_documentos("Tfrngensambles", QStringLiteral("Ensambles"), QSize(382, 340), "ensambles",
                                                              "Ensambles", reportes::ListaBodegas::Todas)),
                       parent)
{
    // Pref and Prefhasta already exist, made by the base constructor; here they only get their
    // place in the grid.
    CkDetalle = casilla_ensambles(this, QStringLiteral("Detalle de comprobantes"), "CkDetalle");
    Oper = lista_ensambles(this, "Oper");
    Oper->addItem(QStringLiteral("Todos"), 0);
    llene_operarios(Oper);
    Oper->setCurrentIndex(0);
    Maq = lista_ensambles(this, "Maq");
    Maq->addItem(QStringLiteral("Todas"), 0);
    llene_maquinas(Maq);
    Maq->setCurrentIndex(0);
    QGridLayout *g = parametros();
    g->addWidget(new QLabel(QStringLiteral("Prefijos:"), this), 0, 0);
    auto *prefijos = new QHBoxLayout;
    prefijos->addWidget(Pref);
    prefijos->addWidget(Prefhasta);
    g->addLayout(prefijos, 0, 1);
    g->addWidget(CkDetalle, 1, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Operario:"), this), 2, 0);
    g->addWidget(Oper, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Máquina:"), this), 3, 0);
    g->addWidget(Maq, 3, 1);
    g->setColumnStretch(1, 1);
    termine_documentos();
}

// Only F2 and Esc: "F4:Exportar" runs from its button.
bool Tfrngensambles::functionKey(int key)
{
    // F4 goes straight to ScreenBase, past the handling in TRangoReporte; the other keys take the
    // normal path through the base classes.
    if (key == Qt::Key_F4)
        return ui::ScreenBase::functionKey(key);
    return TRangoDocumentos::functionKey(key);
}

// The ten placeholders are positional, so the values must keep this order: dates, prefixes,
// operator, machine, warehouses, detail flag, branch. With "AB" as the only prefix and both lists
// on their first entry, values three to six are "AB", NULL, 0, 0.
ConsultaReporte Tfrngensambles::consulta()
{
    ConsultaReporte c;
    const reportes::Rango bodegas = rango_bodegas();
    c.sql = QStringLiteral("select * from REP_ENSAMBLES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    c.parametros << EFecIni->date() << EFecFin->date() << limite(Pref) << limite(Prefhasta) << id_lista_ensambles(Oper)
                 << id_lista_ensambles(Maq) << bodegas.desde << bodegas.hasta << si_no_ensambles(CkDetalle->isChecked())
                 << agencia_reporte.toInt();
    return c;
}

// The same box sets the "S" or "N" flag in consulta(), so the layout with components is picked
// together with the rows that carry them.
QString Tfrngensambles::reporte() { return CkDetalle->isChecked() ? QStringLiteral("EnsamblesDet") : QStringLiteral("EnsamblesTot"); }

// The list does not depend on CkDetalle: the columns ending in COMP are named for a run of totals
// too.
QStringList Tfrngensambles::columnas_exportacion() const
{
    return {QStringLiteral("FECHA"),    QStringLiteral("PREF"),      QStringLiteral("NUMERO"),   QStringLiteral("OPERARIO"),
            QStringLiteral("MAQUINA"),  QStringLiteral("TURNO"),     QStringLiteral("BODEGA"),   QStringLiteral("NOMBODEGA"),
            QStringLiteral("PRODUCTO"), QStringLiteral("DESPROD"),   QStringLiteral("CANT"),     QStringLiteral("PESO"),
            QStringLiteral("RETAL"),    QStringLiteral("PESORETAL"), QStringLiteral("CONC"),     QStringLiteral("OBS"),
            QStringLiteral("CODCOMP"),  QStringLiteral("DESCOMP"),   QStringLiteral("CANTCOMP"), QStringLiteral("BODCOMP"),
            QStringLiteral("PESOCOMP")};
}

QString Tfrngensambles::titulo_compuesto() const
{
    return QStringLiteral("Ensambles:") + texto_fechas() + QStringLiteral(" Oper:") + Oper->currentText() + QStringLiteral(" Máq:") +
           Maq->currentText();
}

// === production orders
// ===========================================================================

Tfrngproduccion::Tfrngproduccion(QWidget *parent)
    : TRangoDocumentos(sin_datos_del_reporte(marco_documentos("Tfrngproduccion", QStringLiteral("Ordenes y saldos en producción"),
                                                              QSize(382, 292), "ensambles", "Ensambles")),
                       parent)
{
    Maq = lista_ensambles(this, "Maq");
    // This entry goes in before llene_maquinas() appends the machines, so that index 0 means no
    // machine chosen.
    Maq->addItem(QStringLiteral("Todas"), 0);
    llene_maquinas(Maq);
    Maq->setCurrentIndex(0);
    // The customer's NIT, whole (the orders keep it in 20 characters).
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(20);
    CkEnt = casilla_ensambles(this, QStringLiteral("Detalle de entradas"), "CkEnt");
    CkSal = casilla_ensambles(this, QStringLiteral("Detalle de salidas/devoluciones"), "CkSal");
    QGridLayout *g = parametros();
    g->addWidget(new QLabel(QStringLiteral("Prefijos:"), this), 0, 0);
    auto *prefijos = new QHBoxLayout;
    prefijos->addWidget(Pref);
    prefijos->addWidget(Prefhasta);
    g->addLayout(prefijos, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Máquina:"), this), 1, 0);
    g->addWidget(Maq, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Cliente:"), this), 2, 0);
    g->addWidget(Edit1, 2, 1);
    g->addWidget(CkEnt, 3, 0, 1, 2);
    g->addWidget(CkSal, 4, 0, 1, 2);
    g->setColumnStretch(1, 1);
    // At most one detail: ticking one disables the other.
    connect(CkEnt, &QCheckBox::toggled, this, [this](bool si) { CkSal->setEnabled(!si); });
    // Disabling a box does not change its tick, but the box being disabled is the unticked one, so
    // the user cannot have both on. Unticking the active box frees the other again.
    connect(CkSal, &QCheckBox::toggled, this, [this](bool si) { CkEnt->setEnabled(!si); });
    termine_documentos();
}

// F4 skips TRangoReporte's handling here as on the assemblies screen.
bool Tfrngproduccion::functionKey(int key)
{
    if (key == Qt::Key_F4)
        return ui::ScreenBase::functionKey(key);
    return TRangoDocumentos::functionKey(key);
}

ConsultaReporte Tfrngproduccion::consulta()
{
    ConsultaReporte c;
    const QString cliente = Edit1->text().trimmed();
    // One letter carries both boxes: "E" for entries, "S" for exits and returns, "N" for neither.
    // Entries are tested first, so they would win if code ticked both.
    const QString detalle = CkEnt->isChecked() ? QStringLiteral("E") : CkSal->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
    c.sql = QStringLiteral("select * from REP_PRODUCCION(?, ?, ?, ?, ?, ?, ?, ?)");
    // Eight positional values. Here the customer comes before the machine, and an empty customer
    // box is sent as NULL, while "Todas" in the machine list is sent as 0.
    c.parametros << EFecIni->date() << EFecFin->date() << limite(Pref) << limite(Prefhasta)
                 << (cliente.isEmpty() ? QVariant() : QVariant(cliente)) << id_lista_ensambles(Maq) << detalle << agencia_reporte.toInt();
    return c;
}

// The entries detail and the plain list share the layout "Produccion"; prepare_reporte() tells
// them apart. Only the exits have a layout of their own.
QString Tfrngproduccion::reporte() { return CkSal->isChecked() ? QStringLiteral("ProduccionSal") : QStringLiteral("Produccion"); }

// Without a detail the orders print alone: the detail lines' band is off.
void Tfrngproduccion::prepare_reporte(report::Report &r)
{
    // The test mirrors the "N" case of consulta(): the band is cut off exactly when no detail was
    // asked of the procedure.
    if (!CkEnt->isChecked() && !CkSal->isChecked())
        r.clearBandKey(QStringLiteral("Detalle"));
}

QStringList Tfrngproduccion::columnas_exportacion() const
{
    return {QStringLiteral("FECHA"),  QStringLiteral("PREF"),       QStringLiteral("NUMERO"),   QStringLiteral("NIT"),
            QStringLiteral("NOMCLI"), QStringLiteral("MAQUINA"),    QStringLiteral("PRODUCTO"), QStringLiteral("DESPROD"),
            QStringLiteral("CANT"),   QStringLiteral("PESO"),       QStringLiteral("FECHAMON"), QStringLiteral("OK"),
            QStringLiteral("MAL"),    QStringLiteral("FALTAN"),     QStringLiteral("FECHAFIN"), QStringLiteral("OBS"),
            QStringLiteral("ESTADO"), QStringLiteral("COSTO"),      QStringLiteral("CANTPROD"), QStringLiteral("ARTICULO"),
            QStringLiteral("UNIDAD"), QStringLiteral("PENDIENTES"), QStringLiteral("DESARTI")};
}

QString Tfrngproduccion::titulo_compuesto() const
{
    return QStringLiteral("Ensambles:") + texto_fechas() + QStringLiteral(" Máq:") + Maq->currentText();
}

// === order shortages
// =============================================================================

Tfrngfaltantesinv::Tfrngfaltantesinv(QWidget *parent)
    : TRangoDocumentos(marco_documentos("Tfrngfaltantesinv", QStringLiteral("Faltantes ordenes de inventario"), QSize(379, 231),
                                        "comprobantes", "Faltantes"),
                       parent)
{
    // Takes effect although the base constructor has already installed the filter, because the
    // flag is read at each event.
    titulo_al_entrar = false;
    // The base constructor named this box "Prefhasta"; only the object name changes, the member
    // stays the same.
    Prefhasta->setObjectName(QStringLiteral("PrefF"));
    Ckceros = casilla_ensambles(this, QStringLiteral("Solo doc. con faltante"), "Ckceros");
    auto *origen = new QGroupBox(QStringLiteral("Documento de origen"), this);
    origen->setObjectName(QStringLiteral("RadioGroup1"));
    auto *capa_origen = new QHBoxLayout(origen);
    capa_origen->setContentsMargins(6, 2, 6, 2);
    Entradas = new QRadioButton(QStringLiteral("Entradas"), origen);
    Entradas->setObjectName(QStringLiteral("Entradas"));
    Traslados = new QRadioButton(QStringLiteral("Traslados"), origen);
    Traslados->setObjectName(QStringLiteral("Traslados"));
    // Both buttons have the group box as parent, which makes them exclusive, so one of them is
    // always checked and tipo_origen() needs to test only Traslados.
    Entradas->setChecked(true);
    capa_origen->addWidget(Entradas);
    capa_origen->addWidget(Traslados);
    QGridLayout *g = parametros();
    g->addWidget(new QLabel(QStringLiteral("Prefijo desde:"), this), 0, 0);
    g->addWidget(Pref, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Prefijo hasta:"), this), 1, 0);
    g->addWidget(Prefhasta, 1, 1);
    g->addWidget(Ckceros, 2, 0, 1, 2);
    g->addWidget(origen, 3, 0, 1, 2);
    g->setColumnStretch(1, 1);
    // The buttons as this screen has them: "F2:Imprimir", "Esc:Salir",
    // "F4:Exportar".
    imprimir->setObjectName(QStringLiteral("SpeedButton1"));
    botonExportar->setObjectName(QStringLiteral("SpeedButton3"));
    // Taking the button out and adding it again moves it to the end of the row; the widget itself
    // is kept.
    fila_botones()->removeWidget(botonExportar);
    fila_botones()->addWidget(botonExportar);
    // A date changed empties the title; the document of origin does not.
    connect(EFecIni, &QDateTimeEdit::dateChanged, ETit, &QLineEdit::clear);
    // titulo_compuesto() writes both dates into the title, so one composed earlier would name the
    // wrong period after a change.
    connect(EFecFin, &QDateTimeEdit::dateChanged, ETit, &QLineEdit::clear);
    termine_documentos();
}

// Entradas, checked when the screen opens, gives 11. consulta() passes the number as the
// procedure's fifth value.
int Tfrngfaltantesinv::tipo_origen() const { return Traslados->isChecked() ? 13 : 11; }

namespace {
// Both the text shown in the box and the mark that consulta() compares against, so the two cannot
// drift apart.
const QString kSinLimite = QStringLiteral("zzzz");
}

// The empty "to" prefix shows "zzzz" from now on; the procedure still takes it
// as open.
void Tfrngfaltantesinv::antes_de_consulta()
{
    // On a second run the box already holds "zzzz" and this block is skipped; the flag stays set,
    // so the range is still open.
    if (Prefhasta->text().trimmed().isEmpty()) {
        Prefhasta->setText(kSinLimite);
        prefijo_abierto_ = true;
    }
}

ConsultaReporte Tfrngfaltantesinv::consulta()
{
    ConsultaReporte c;
    // Both tests are needed. The flag alone would outlive the text: if the user replaces "zzzz"
    // with "AB", the bound must be "AB". The text alone would not tell the filled-in mark from a
    // "zzzz" typed by the user, which goes to the procedure as a real bound.
    const bool abierto = prefijo_abierto_ && Prefhasta->text() == kSinLimite;
    c.sql = QStringLiteral("select * from REP_FALTANTES_ORDENES(?, ?, ?, ?, ?, ?, ?)");
    // Seven positional values: dates, prefixes, document type, the "S" or "N" of Ckceros, and the
    // branch. The NULL for an open upper prefix is chosen here, so limite() never sees the mark in
    // that case.
    c.parametros << EFecIni->date() << EFecFin->date() << limite(Pref) << (abierto ? QVariant() : limite(Prefhasta)) << tipo_origen()
                 << si_no_ensambles(Ckceros->isChecked()) << agencia_reporte.toInt();
    return c;
}

QString Tfrngfaltantesinv::reporte() { return QStringLiteral("faltantes"); }

QStringList Tfrngfaltantesinv::columnas_exportacion() const
{
    return {QStringLiteral("PREFIJO"),     QStringLiteral("NUMERO"),     QStringLiteral("FECHA"),     QStringLiteral("NIT"),
            QStringLiteral("CONCEPTO"),    QStringLiteral("NOMCLIENTE"), QStringLiteral("VENCE"),     QStringLiteral("ARTICULO"),
            QStringLiteral("DESCRIPCION"), QStringLiteral("CANTIDAD"),   QStringLiteral("UNIDAD"),    QStringLiteral("PRECIO"),
            QStringLiteral("FALTANTE"),    QStringLiteral("OBS"),        QStringLiteral("CODBODORI"), QStringLiteral("NOMBODORI"),
            QStringLiteral("CODBODDES"),   QStringLiteral("NOMBODDES")};
}

// Takes the prefixes as the boxes show them: an upper bound left empty appears as nothing before
// antes_de_consulta() has run and as "zzzz" afterwards.
QString Tfrngfaltantesinv::titulo_compuesto() const
{
    return (Traslados->isChecked() ? QStringLiteral("Traslados ") : QStringLiteral("Entradas ")) + texto_fechas() +
           QStringLiteral(" Pref:") + Pref->text() + QStringLiteral("...") + Prefhasta->text();
}
