// The lines of the adjustment screen: a typed code becomes a line with the item's book stock at the
// document's date ("Exist.Anterior"), the count is typed ("Nueva exist."), and their difference
// ("Ajuste") follows both. The stand membership, the one-line-per-item rule, the next code offered,
// units, lots and the line's warehouse are checked as they are typed.

#include "stock/ajuste.h"

#include "documents/cargalineas.h"
#include "items/dmart.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/db/numberformat.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dialogs.h"
#include "shell/dm.h"

#include <QLineEdit>
#include <QModelIndex>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <exception>
#include <utility>

namespace {

const QString kAjCodbar = QStringLiteral("AJUS_CODBAR");
const QString kAjArticulo = QStringLiteral("ARTI_COD");
const QString kAjBodega = QStringLiteral("BODE_COD");
const QString kAjExant = QStringLiteral("AJUS_EXANT");
const QString kAjExnue = QStringLiteral("AJUS_EXNUE");
const QString kAjUnidad = QStringLiteral("AJUS_UNIDAD");
const QString kAjFactor = QStringLiteral("AJUS_FACTOR");
const QString kAjLote = QStringLiteral("AJUS_LOTE");
const QString kAjDesc = QStringLiteral("AJDE_DESC");

QVariant dec_ajuste(const db::Decimal &d) { return QVariant::fromValue(d); }

}  // namespace

void Tfajustes::configure_campos()
{
    struct Titulo {
        const char *campo, *titulo;
    };
    const Titulo titulos[] = {{"AJUS_CODBAR", "Artículo"},       {"BODE_COD", "Bodega"},  {"AJUS_UNIDAD", "Unidad"},
                              {"AJUS_EXANT", "Exist.Anterior"},  {"AJUS_EXNUE", "Nueva exist."},
                              {"AJUS_LOTE", "Lote"},             {"TERC_NIT", "NIT"},     {"CANTAJUSTE", "Ajuste"}};
    for (const Titulo &t : titulos)
        CDetalle->setDisplayName(QString::fromLatin1(t.campo), QString::fromUtf8(t.titulo));
    for (const char *oculto : {"AJUS_ID", "AJUS_ITEM", "ARTI_COD", "AJUS_FACTOR", "AJDE_COSTO", "AJDE_OBS", "AJDE_ANULADO",
                               "AJDE_TRANSMIT"})
        CDetalle->setFieldVisible(QString::fromLatin1(oculto), false);
    // The book stock is read, never typed; the difference follows the two stocks and is not stored.
    CDetalle->setFieldReadOnly(kAjExant, true);
    CDetalle->setFieldReadOnly(ajustes::kCantAjuste, true);
    CDetalle->setUpdatable(ajustes::kCantAjuste, false);
    CDetalle->setRequired(ajustes::kCantAjuste, false);
    CDetalle->setFieldVisible(kAjExant, ver_anterior_);
    CDetalle->setFieldVisible(ajustes::kCantAjuste, ver_anterior_);
}

void Tfajustes::configure_rejilla()
{
    for (const QString &c : {kAjExant, kAjExnue, ajustes::kCantAjuste})
        DgDetalle->setNumberFormat(c, QStringLiteral("#,###.00##"));
    DgDetalle->setNumberFormat(QStringLiteral("AJDE_COSTO"), QStringLiteral("#,###.00"));
    DgDetalle->setStretchColumn(kAjDesc);
    DgDetalle->setMinimumColumnWidth(kAjDesc, 180);
    const struct {
        const QString &campo;
        int ancho;
    } anchos[] = {{kAjBodega, 50}, {kAjUnidad, 70}, {kAjExant, 100}, {kAjExnue, 100}, {kAjLote, 100}};
    for (const auto &a : anchos)
        DgDetalle->setFixedColumnWidth(a.campo, a.ancho);
    DgDetalle->setFixedColumnWidth(ajustes::kCantAjuste, 100);
    // A consultation checks typed cells only while it edits a count.
    if (consulta() && !editable())
        return;

    DgDetalle->setCellCheck(kAjCodbar, [this](ui::DataGrid &, const QModelIndex &, QVariant &v) {
        codigo_digitado(v.toString().trimmed());
        v = CDetalle->value(kAjCodbar);
        return true;
    });
    DgDetalle->setCellCheck(kAjExnue, [this](ui::DataGrid &, const QModelIndex &, QVariant &v) {
        if (!ponga_y_verifique(kAjExnue, v))
            return false;
        // The user's count: no reading of the book stock replaces it from now on.
        conteos_propios_.remove(linea_actual());
        recalcule_ajuste();
        v = CDetalle->value(kAjExnue);
        return true;
    });
    DgDetalle->setCellCheck(kAjUnidad, [this](ui::DataGrid &, const QModelIndex &, QVariant &v) {
        if (!ponga_y_verifique(kAjUnidad, v))
            return false;
        unidad_cambiada();
        v = CDetalle->value(kAjUnidad);
        return true;
    });
    // The lot belongs to items kept by lots.
    DgDetalle->setCellCheck(kAjLote, [this](ui::DataGrid &, const QModelIndex &, QVariant &v) {
        if (!lotes_ || !ponga_y_verifique(kAjLote, v))
            return false;
        lote_cambiado();
        v = CDetalle->value(kAjLote);
        return true;
    });
    DgDetalle->setCellApplies(kAjLote, [this](const ui::DataGrid &, const QModelIndex &i) {
        if (i.row() == CDetalle->currentRow())
            return lotes_;
        return lotes_articulo(CDetalle->rowValues(i.row()).value(CDetalle->fieldIndex(kAjArticulo)).toString().trimmed());
    });
    DgDetalle->setCellCheck(kAjBodega, [this](ui::DataGrid &, const QModelIndex &, QVariant &v) {
        const QString b = v.toString().trimmed();
        if (!bodega_valida(b) || !ponga_y_verifique(kAjBodega, v))
            return false;
        bodega_linea_cambiada(b);
        v = CDetalle->value(kAjBodega);
        return true;
    });
    DgDetalle->setCellDoubleClick(kAjCodbar, [this](ui::DataGrid &, const QModelIndex &) { busque_articulo(); });
    for (const QString &c : {kAjBodega, kAjUnidad, kAjExant})
        DgDetalle->setCellDoubleClick(c, [this](ui::DataGrid &, const QModelIndex &) {
            if (ver_anterior_ && !texto(kAjArticulo).isEmpty())
                abra_existencias(false);
        });
    DgDetalle->setCellDoubleClick(kAjLote, [this](ui::DataGrid &, const QModelIndex &) {
        if (lotes_)
            abra_lotes();
    });
    DgDetalle->setPasteHandler([this](ui::DataGrid &) { cierre_linea(); });
}

QString Tfajustes::texto_pie() const
{
    return QStringLiteral("Items: %1   Exist.Anterior: %2   Nueva exist.: %3")
        .arg(CDetalle->recordCount())
        .arg(db::formatNumber(suma(kAjExant), 2, db::displayStyle()))
        .arg(db::formatNumber(suma(kAjExnue), 2, db::displayStyle()));
}

// F8 opens the stock popup only where the company shows the book stock.
bool Tfajustes::tecla_propia(int key)
{
    if (consulta())
        return false;
    return key == Qt::Key_F8 && !ver_anterior_;
}

// Every new line: numbered and in the header's warehouse by the base; the next code offered.
void Tfajustes::nueva_linea(db::ClientDataSet &ds)
{
    lotes_ = false;
    ds.setValue(kAjExant, 0);
    ds.setValue(kAjExnue, 0);
    ds.setValue(kAjFactor, 1);
    ds.setValue(ajustes::kCantAjuste, 0);
    conteos_propios_.insert(ds.value(def.det.item).toInt());
    unidades_.clear();
    DgDetalle->setPickList(kAjUnidad, unidades_);
    DgDetalle->setPickList(kAjLote, {});
    EdDescripcion->clear();
    if (sugerir_codigo_ && !cargando_ajuste_ && contador_lineas() > 1 && !sugerencia_.isEmpty())
        ds.setValue(kAjCodbar, sugerencia_);
}

// The checks a line passes before it is posted; a refusal keeps it open on the cell at fault.
bool Tfajustes::acepte_linea(db::ClientDataSet &ds)
{
    if (ds.text(kAjArticulo).trimmed().isEmpty())
        return true;   // dropped by the record set's rule
    auto rechace = [this](const QString &campo, const QString &mensaje) {
        ui::dialogs().information(mensaje);
        celda_del_mensaje(campo);
        return false;
    };
    if (!ds.isNull(kAjExnue) && db::toDecimalOrZero(ds.value(kAjExnue)) < db::Decimal(0) && !negativas_)
        return rechace(kAjExnue, QStringLiteral("La nueva existencia no puede ser negativa."));
    if (lotes_articulo(ds.text(kAjArticulo).trimmed()) && ds.text(kAjLote).trimmed().isEmpty())
        return rechace(kAjLote, QStringLiteral("Debe indicar un número de lote para el artículo."));
    return true;
}

void Tfajustes::limpie_articulo()
{
    TPantallaDocumento::limpie_articulo();
    ponga(kAjExant, 0);
    recalcule_ajuste();
    DgDetalle->setPickList(kAjLote, {});
}

// The difference the line makes: its count in base units (round4(count × factor), a factor of none or 0
// being 1, as the database takes it) less the book stock, which is in base units.
db::Decimal ajustes::diferencia(const QVariant &exnue, const QVariant &factor, const QVariant &exant)
{
    const db::Decimal f = db::toDecimalOrZero(factor).isZero() ? db::Decimal(1) : db::toDecimalOrZero(factor);
    return (db::toDecimalOrZero(exnue) * f).roundTo(4) - db::toDecimalOrZero(exant);
}

void Tfajustes::recalcule_ajuste()
{
    if (CDetalle->currentRow() < 0)
        return;
    ponga(ajustes::kCantAjuste, dec_ajuste(ajustes::diferencia(CDetalle->value(kAjExnue), CDetalle->value(kAjFactor),
                                                                CDetalle->value(kAjExant))));
}

// Every line's difference again, written straight into the lines (after the save merged them into the
// base unit: their counts and factors changed, the lines' checks do not run again).
void Tfajustes::recalcule_ajustes()
{
    const int fe = CDetalle->fieldIndex(kAjExnue), ff = CDetalle->fieldIndex(kAjFactor), fa = CDetalle->fieldIndex(kAjExant),
              fc = CDetalle->fieldIndex(ajustes::kCantAjuste);
    if (fe < 0 || fa < 0 || fc < 0 || !CDetalle->post())
        return;
    const int actual = CDetalle->currentRow();
    const auto antes = std::exchange(CDetalle->beforePost, nullptr);
    for (int i = 0; i < CDetalle->recordCount(); ++i) {
        const QVariantList v = CDetalle->rowValues(i);
        const db::Decimal d = ajustes::diferencia(v.value(fe), ff >= 0 ? v.value(ff) : QVariant(), v.value(fa));
        if (!v.value(fc).isNull() && db::toDecimalOrZero(v.value(fc)) == d)
            continue;
        if (!CDetalle->setCurrentRow(i) || !CDetalle->edit())
            continue;
        CDetalle->setValue(fc, dec_ajuste(d));
        CDetalle->post();
    }
    CDetalle->beforePost = antes;
    if (actual >= 0 && actual < CDetalle->recordCount())
        CDetalle->setCurrentRow(actual);
}

int Tfajustes::linea_actual() const
{
    return CDetalle->currentRow() < 0 ? -1 : CDetalle->value(def.det.item).toInt();
}

// The code typed: the item, its stand, the one-line rule, then its book stock (or its lots).
bool Tfajustes::codigo_digitado(QString codigo)
{
    if (codigo.isEmpty())
        return false;
    if (!tome_articulo(codigo))
        return false;
    const QString articulo = texto(kAjArticulo);
    if (!articulo_en_stand(articulo)) {
        limpie_articulo();
        return false;
    }
    if (!lotes_ && duplicada(articulo, bodega_linea(), QString(), false))
        return false;
    if (lotes_) {
        QStringList lotes;
        fdmArt->lista_lotes(articulo, bodega_linea(), db::Decimal(0), lotes);
        DgDetalle->setPickList(kAjLote, lotes);
        ponga(kAjExant, 0);
    } else {
        // The item typed reads the header's warehouse (a line warehouse changed later reads its own); the
        // count it proposes is the screen's own again.
        if (ver_anterior_)
            conteos_propios_.insert(linea_actual());
        lea_existencia_anterior(bodega_encabezado(), ver_anterior_);
    }
    recalcule_ajuste();
    if (!cargando_ajuste_)
        fdmArt->mostrar_alerta_articulo(articulo, fecha_encabezado());
    if (sugerir_codigo_ && !cargando_ajuste_)
        prepare_sugerencia(articulo);
    return true;
}

// With counts by stand, an item of another stand (or of none) is assigned to the header's stand when
// the user says so. An empty header stand asks nothing and assigns nothing.
bool Tfajustes::articulo_en_stand(const QString &articulo)
{
    if (!por_stand_ || stand().isEmpty())
        return true;
    QString actual;
    try {
        actual = fdm->Velquor
                     .selectValue(QStringLiteral("select STAND_COD from STANDS where ARTI_COD = ? and STAND_BODEGA = ?"),
                                  {articulo, bodega_encabezado()})
                     .toString()
                     .trimmed();
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return false;
    }
    if (actual == stand())
        return true;
    if (ui::dialogs().question(QStringLiteral("El artículo indicado no pertenece al stand. Asignar?"), {},
                               ui::Answer::Yes | ui::Answer::No) != ui::Answer::Yes)
        return false;
    try {
        fdm->Velquor.execute(
            QStringLiteral("update or insert into STANDS (STAND_COD, ARTI_COD, STAND_BODEGA) values (?, ?, ?) "
                           "matching (ARTI_COD, STAND_BODEGA)"),
            {stand(), articulo, bodega_encabezado()});
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return false;
    }
    return true;
}

// One line per item and warehouse (and lot, for an item kept by lots) when the company says so: the
// line being typed is abandoned and the cursor goes to the line that has it, unchanged.
bool Tfajustes::duplicada(const QString &articulo, const QString &bodega, const QString &lote, bool lotes)
{
    if (varias_ocurrencias_)
        return false;
    const int actual = CDetalle->currentRow();
    const int fa = CDetalle->fieldIndex(kAjArticulo), fb = CDetalle->fieldIndex(kAjBodega), fl = CDetalle->fieldIndex(kAjLote);
    int encontrada = -1;
    for (int i = 0; i < CDetalle->recordCount() && encontrada < 0; ++i) {
        if (i == actual)
            continue;
        const QVariantList f = CDetalle->rowValues(i);
        if (f.value(fa).toString().trimmed() != articulo || f.value(fb).toString().trimmed() != bodega)
            continue;
        if (lotes && f.value(fl).toString().trimmed() != lote)
            continue;
        encontrada = i;
    }
    if (encontrada < 0)
        return false;
    ui::dialogs().information(QStringLiteral("Articulo previamente digitado."));
    // The typed line goes (a new one) or takes back what it held (an edited one).
    const bool nueva = CDetalle->state() == db::ClientDataSet::Insert;
    CDetalle->cancel();
    if (nueva && encontrada > actual && actual >= 0 && CDetalle->recordCount() <= encontrada)
        --encontrada;
    CDetalle->setCurrentRow(qMin(encontrada, CDetalle->recordCount() - 1));
    CDetalle->edit();
    const int columna = DgDetalle->columnOf(kAjExnue);
    if (columna >= 0)
        DgDetalle->setCurrentIndex(DgDetalle->model()->index(CDetalle->currentRow(), columna));
    DgDetalle->setFocus();
    return true;
}

// The book stock of the line's item in `bodega` at the document's date; with `prellenar` the count
// starts from it, unless the user typed the count (a stored line's count is the user's too).
void Tfajustes::lea_existencia_anterior(const QString &bodega, bool prellenar)
{
    const QString articulo = texto(kAjArticulo);
    if (articulo.isEmpty() || bodega.isEmpty())
        return;
    db::Decimal saldo;
    if (!saldos_carga_ || !saldos_carga_->saldo(articulo, bodega, QString(), saldo)) {
        try {
            saldo = db::toDecimalOrZero(fdm->Velquor.selectValue(
                QStringLiteral("select SALDO from SALDO_INVENTARIO(?, ?, ?)"), {articulo, bodega, fecha_encabezado()}));
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
            return;
        }
    }
    ponga(kAjExant, dec_ajuste(saldo));
    if (prellenar && conteos_propios_.contains(linea_actual()))
        ponga(kAjExnue, dec_ajuste(saldo));
    recalcule_ajuste();
}

// The book stock of the line's lot in the line's warehouse at the document's date; with `prellenar`
// the count starts from it, unless the user typed the count.
void Tfajustes::lea_existencia_lote(bool prellenar)
{
    const QString articulo = texto(kAjArticulo), lote = texto(kAjLote), bodega = bodega_linea();
    if (articulo.isEmpty() || lote.isEmpty())
        return;
    db::Decimal saldo;
    if (!saldos_carga_ || !saldos_carga_->saldo(articulo, bodega, lote, saldo)) {
        try {
            saldo = db::toDecimalOrZero(fdm->Velquor.selectValue(QStringLiteral("select SALDO from SALDO_LOTE_FECHA(?, ?, ?, ?)"),
                                                                 {articulo, bodega, lote, fecha_encabezado()}));
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
            return;
        }
    }
    ponga(kAjExant, dec_ajuste(saldo));
    if (prellenar && conteos_propios_.contains(linea_actual()))
        ponga(kAjExnue, dec_ajuste(saldo));
    recalcule_ajuste();
}

void Tfajustes::prepare_sugerencia(const QString &articulo)
{
    try {
        sugerencia_ = fdm->Velquor
                          .selectValue(QStringLiteral("select first 1 ARTI_COD from ARTICULO where ARTI_COD > ? order by ARTI_COD"),
                                       {articulo})
                          .toString()
                          .trimmed();
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        sugerencia_.clear();
    }
}

void Tfajustes::unidad_cambiada()
{
    tome_unidad();
    recalcule_ajuste();
}

void Tfajustes::lote_cambiado()
{
    const QString articulo = texto(kAjArticulo);
    if (articulo.isEmpty() || !lotes_)
        return;
    if (duplicada(articulo, bodega_linea(), texto(kAjLote), true))
        return;
    lea_existencia_lote(ver_desde_ajustes_);
}

void Tfajustes::lote_elegido(const QString &lote)
{
    TPantallaDocumento::lote_elegido(lote);
    lote_cambiado();
}

// The line's warehouse typed: a lot item's lots there, another item's book stock there.
bool Tfajustes::bodega_linea_cambiada(const QString &bodega)
{
    const QString articulo = texto(kAjArticulo);
    if (articulo.isEmpty() || bodega.isEmpty())
        return true;
    if (lotes_articulo(articulo)) {
        QStringList lotes;
        fdmArt->lista_lotes(articulo, bodega, db::Decimal(0), lotes);
        DgDetalle->setPickList(kAjLote, lotes);
        lea_existencia_lote(ver_desde_ajustes_);
    } else {
        lea_existencia_anterior(bodega, ver_desde_ajustes_);
    }
    return true;
}

void Tfajustes::bodega_de_linea_movida(const QString &bodega) { bodega_linea_cambiada(bodega); }

// Walking the lines after a failed save: the current line's item, units and lots again.
void Tfajustes::revalide_linea()
{
    if (CDetalle->currentRow() < 0)
        return;
    const QString articulo = texto(kAjArticulo);
    if (articulo.isEmpty())
        return;
    lotes_ = lotes_articulo(articulo);
    fdmArt->lista_unidades(articulo, unidades_);
    DgDetalle->setPickList(kAjUnidad, unidades_);
    if (lotes_) {
        QStringList lotes;
        fdmArt->lista_lotes(articulo, bodega_linea(), db::Decimal(0), lotes);
        DgDetalle->setPickList(kAjLote, lotes);
    }
    if (sugerir_codigo_)
        prepare_sugerencia(articulo);
}
