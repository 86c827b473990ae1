#include "sales/reviprecios.h"

#include "documents/prefijos.h"
#include "items/dmart.h"
#include "platform/db/clientdataset.h"
#include "platform/db/clock.h"
#include "platform/db/database.h"
#include "platform/db/numberformat.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datebox.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/keybutton.h"
#include "platform/ui/ordenrejilla.h"
#include "platform/ui/placement.h"
#include "shell/dm.h"
#include "shell/entrega.h"
#include "shell/replicador.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The review rows as the grid shows them.
void campos_revisa(db::ClientDataSet *c)
{
    const struct {
        const char *campo, *titulo;
        db::FieldType tipo;
        bool editable;
    } campos[] = {{"ARTICULO", "Código", db::FieldType::Text, false},
                  {"DESCR", "Descripción", db::FieldType::Text, false},
                  {"FAMILIA", "Fam.", db::FieldType::Text, false},
                  {"GRUPO", "Grp", db::FieldType::Text, false},
                  {"SUBGRUPO", "Subg", db::FieldType::Text, false},
                  {"MARCA", "Fabr", db::FieldType::Text, false},
                  {"SUBMARCA", "Marca", db::FieldType::Text, false},
                  {"FIJO", "Precio Ant.", db::FieldType::Decimal, false},
                  {"UNIDAD", "Unidad", db::FieldType::Text, false},
                  {"COSTO", "Costo", db::FieldType::Decimal, false},
                  {"PORC", "Porc.", db::FieldType::Decimal, false},
                  {"SUGERIDO", "Precio sugerido", db::FieldType::Decimal, false},
                  {"DIFER", "Diferencia", db::FieldType::Decimal, false},
                  {"DIFPORC", "Dif%", db::FieldType::Decimal, false},
                  {"NUEVO", "Nuevo", db::FieldType::Decimal, true},
                  {"OK", "Cambiar", db::FieldType::Text, true}};
    for (const auto &f : campos) {
        db::Field &campo = c->addField(QString::fromLatin1(f.campo), f.tipo, f.tipo == db::FieldType::Text ? 60 : 0);
        campo.displayName = QString::fromUtf8(f.titulo);
        campo.readOnly = !f.editable;
    }
}

// The item in every list (REVISA_PRECIOS_ARTICULO).
void campos_otras(db::ClientDataSet *c)
{
    const struct {
        const char *campo, *titulo;
        db::FieldType tipo;
        bool editable, visible;
    } campos[] = {{"NOMLISTA", "Lista", db::FieldType::Text, false, true},  {"COSTO", "Costo", db::FieldType::Decimal, false, true},
                  {"PORC", "%", db::FieldType::Decimal, false, true},        {"FIJO", "Pr.Actual", db::FieldType::Decimal, false, true},
                  {"SUGERIDO", "Sugerido", db::FieldType::Decimal, false, true}, {"DIFER", "Dif.", db::FieldType::Decimal, false, true},
                  {"NUEVO", "Nuevo pr.", db::FieldType::Decimal, true, true}, {"OK", "OK", db::FieldType::Text, true, true},
                  {"LISTA", "Código", db::FieldType::Integer, false, false},  {"DESCR", "Descripción", db::FieldType::Text, false, false},
                  {"UNIDAD", "Unidad", db::FieldType::Text, false, false},    {"GRUPO", "Grupo", db::FieldType::Text, false, false},
                  {"SUBGRUPO", "Subgrupo", db::FieldType::Text, false, false}, {"MARCA", "Marca", db::FieldType::Text, false, false}};
    for (const auto &f : campos) {
        db::Field &campo = c->addField(QString::fromLatin1(f.campo), f.tipo, f.tipo == db::FieldType::Text ? 60 : 0);
        campo.displayName = QString::fromUtf8(f.titulo);
        campo.readOnly = !f.editable;
        campo.visible = f.visible;
    }
}

}  // namespace

Tfreviprecios::Tfreviprecios(QWidget *parent) : PantallaRevision(parent)
{
    setObjectName(QStringLiteral("Tfreviprecios"));
    setWindowTitle(QStringLiteral("Revisión de precios"));
    const int lista = fdmArt ? tome_texto(fdmArt->lista_consulta).toInt() : 0;

    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(4, 4, 4, 4);
    auto *cab = new QGridLayout;
    cree_encabezado(cab, true);
    capa->addLayout(cab);

    CRevisa = new db::ClientDataSet(fdm->Velquor, QStringLiteral("CRevisa"), this);
    CRevisa->setObjectName(QStringLiteral("CRevisa"));
    CRevisa->setProviderName(QStringLiteral("QRevisaPrecios"));
    CRevisa->setCommandText(QStringLiteral("select * from REVISA_PRECIOS(:LISTA, :FECINI, :FECFIN)"));
    campos_revisa(CRevisa);
    DgRevisa = new ui::DataGrid(this);
    DgRevisa->setObjectName(QStringLiteral("DgRevisa"));
    DgRevisa->setModel(CRevisa);
    DgRevisa->setCheckColumn(QStringLiteral("OK"));
    for (const char *c : {"FIJO", "COSTO", "SUGERIDO", "DIFER", "NUEVO"})
        DgRevisa->setNumberFormat(QString::fromLatin1(c), QStringLiteral("#,###.00"));
    DgRevisa->setExportName(QStringLiteral("RevisionPrecios"));
    DgRevisa->setPrintTitle(QStringLiteral("Revisión de precios"));
    DgRevisa->setStretchColumn(QStringLiteral("DESCR"));
    AcMarcar = new QAction(QStringLiteral("&Marcar todo"), this);
    AcDesmarcar = new QAction(QStringLiteral("&Desmarcar todo"), this);
    connect(AcMarcar, &QAction::triggered, this, [this] { marque_todo(true); });
    connect(AcDesmarcar, &QAction::triggered, this, [this] { marque_todo(false); });
    if (QMenu *m = DgRevisa->contextMenu()) {
        QAction *primera = m->actions().isEmpty() ? nullptr : m->actions().first();
        m->insertAction(primera, AcMarcar);
        m->insertAction(primera, AcDesmarcar);
        m->insertSeparator(primera);
    }
    {
        // "Habilitar filtros": the grid's filter row.
        auto *filtros = new FilaFiltros(DgRevisa, nullptr, this);
        filtros->setObjectName(QStringLiteral("FiltrosRevisa"));
        auto *habilitar = new QCheckBox(QStringLiteral("Habilitar filtros"), this);
        habilitar->setObjectName(QStringLiteral("CkFiltros"));
        habilitar->setFocusPolicy(Qt::NoFocus);
        capa->addWidget(habilitar);
        capa->addWidget(filtros);
        filtros->muestre(false);
        connect(habilitar, &QCheckBox::toggled, this, [filtros](bool si) { filtros->muestre(si); });
    }
    capa->addWidget(DgRevisa, 1);

    PnOtras = new QFrame(this);
    PnOtras->setObjectName(QStringLiteral("PnOtras"));
    PnOtras->setFrameShape(QFrame::Box);
    auto *capaOtras = new QVBoxLayout(PnOtras);
    auto *filaArt = new QHBoxLayout;
    EdArticuloOtras = new QLineEdit(PnOtras);
    EdArticuloOtras->setObjectName(QStringLiteral("EdArticuloOtras"));
    EdArticuloOtras->setReadOnly(true);
    EdArticuloOtras->setFocusPolicy(Qt::NoFocus);
    EdUnidadOtras = new QLineEdit(PnOtras);
    EdUnidadOtras->setObjectName(QStringLiteral("EdUnidadOtras"));
    EdUnidadOtras->setReadOnly(true);
    EdUnidadOtras->setFocusPolicy(Qt::NoFocus);
    filaArt->addWidget(new QLabel(QStringLiteral("Artículo:"), PnOtras));
    filaArt->addWidget(EdArticuloOtras, 1);
    filaArt->addWidget(new QLabel(QStringLiteral("Unidad:"), PnOtras));
    filaArt->addWidget(EdUnidadOtras);
    capaOtras->addLayout(filaArt);
    COtras = new db::ClientDataSet(fdm->Velquor, QStringLiteral("COtras"), this);
    COtras->setObjectName(QStringLiteral("COtras"));
    COtras->setProviderName(QStringLiteral("QRevisaPreciosArticulo"));
    COtras->setCommandText(QStringLiteral("select * from REVISA_PRECIOS_ARTICULO(:ARTI, :FECHA, 0)"));
    campos_otras(COtras);
    DgOtras = new ui::DataGrid(PnOtras);
    DgOtras->setObjectName(QStringLiteral("DgOtras"));
    DgOtras->setModel(COtras);
    DgOtras->setCheckColumn(QStringLiteral("OK"));
    for (const char *c : {"COSTO", "FIJO", "SUGERIDO", "DIFER", "NUEVO"})
        DgOtras->setNumberFormat(QString::fromLatin1(c), QStringLiteral("#,###.00"));
    if (QMenu *m = DgOtras->contextMenu()) {
        QAction *primera = m->actions().isEmpty() ? nullptr : m->actions().first();
        auto *marcar = new QAction(QStringLiteral("&Marcar todo"), this);
        auto *desmarcar = new QAction(QStringLiteral("&Desmarcar todo"), this);
        connect(marcar, &QAction::triggered, this, [this] {
            for (int i = 0; i < COtras->recordCount(); ++i)
                if (COtras->setCurrentRow(i))
                    COtras->setValue(QStringLiteral("OK"), QStringLiteral("S"));
            COtras->post();
        });
        connect(desmarcar, &QAction::triggered, this, [this] {
            for (int i = 0; i < COtras->recordCount(); ++i)
                if (COtras->setCurrentRow(i))
                    COtras->setValue(QStringLiteral("OK"), QStringLiteral("N"));
            COtras->post();
        });
        m->insertAction(primera, marcar);
        m->insertAction(primera, desmarcar);
        m->insertSeparator(primera);
    }
    capaOtras->addWidget(DgOtras, 1);
    auto *aviso = new QLabel(QStringLiteral("Los cambios realizados por esta opción no son parte del documento de revisión de precios."),
                             PnOtras);
    aviso->setObjectName(QStringLiteral("LbAvisoOtras"));
    capaOtras->addWidget(aviso);
    auto *botonesOtras = new QHBoxLayout;
    BtAceptarOtras = ui::keyButton(QStringLiteral("F2:Aceptar"), PnOtras, "BtAceptarOtras");
    BtCancelarOtras = ui::keyButton(QStringLiteral("Esc:Cancelar"), PnOtras, "BtCancelarOtras");
    connect(BtAceptarOtras, &QPushButton::clicked, this, [this] { acepte_otras(); });
    connect(BtCancelarOtras, &QPushButton::clicked, this, [this] {
        PnOtras->hide();
        DgRevisa->setFocus();
    });
    botonesOtras->addStretch();
    botonesOtras->addWidget(BtAceptarOtras);
    botonesOtras->addWidget(BtCancelarOtras);
    capaOtras->addLayout(botonesOtras);
    PnOtras->hide();
    capa->addWidget(PnOtras, 1);

    auto *botones = new QHBoxLayout;
    BtRevisar = ui::keyButton(QStringLiteral("F8: Revisar"), this, "BtRevisar");
    BtRevisar->setToolTip(QStringLiteral("Hacer revisión"));
    BtOtras = ui::keyButton(QStringLiteral("F6:Otras listas"), this, "BtOtras");
    BtGrabar = ui::keyButton(QStringLiteral("F2: Grabar"), this, "BtGrabar");
    BtCancelar = ui::keyButton(QStringLiteral("Esc: Cancelar"), this, "BtCancelar");
    connect(BtRevisar, &QPushButton::clicked, this, [this] { revise(); });
    connect(BtOtras, &QPushButton::clicked, this, [this] { otras_listas(); });
    connect(BtGrabar, &QPushButton::clicked, this, [this] { grabe(); });
    connect(BtCancelar, &QPushButton::clicked, this, [this] { leave(); });
    botones->addWidget(BtRevisar);
    botones->addWidget(BtOtras);
    botones->addStretch();
    botones->addWidget(BtGrabar);
    botones->addWidget(BtCancelar);
    capa->addLayout(botones);

    finishCreation();
    // The review is empty until F8.
    CRevisa->createDataSet();
    if (!lea_lista(lista)) {
        // No list: the screen stays empty.
        abra_revision(-1);
        return;
    }
    nueva_revision();
}

Tfreviprecios::~Tfreviprecios() = default;

void Tfreviprecios::nueva_revision()
{
    const QStringList prefijos = lea_prefijos();
    if (prefijos.isEmpty()) {
        // No prefix the user may use: said, and the screen closes (as every kind's new document).
        ui::dialogs().information(documentos::kSinPrefijo);
        QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
        return;
    }
    CbPrefijo->blockSignals(true);
    CbPrefijo->addItems(prefijos);
    CbPrefijo->blockSignals(false);
    CbPrefijo->setEnabled(prefijos.size() > 1);

    // A revision whose save never went through (stored with id 0): discarded or taken up again.
    bool previa = false;
    try {
        previa = !fdm->Velquor.selectOne(QStringLiteral("select RVPR_ID from REVISION_PRECIOS where RVPR_ID = 0")).isEmpty();
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    if (previa) {
        const ui::Answer r = ui::dialogs().question(
            QStringLiteral("Se encontró una revisión previa que no está correctamente registrada. Desea Eliminarla o Recuperarla?"),
            {}, ui::Answer::Yes | ui::Answer::No, ui::Answer::No);
        if (r == ui::Answer::No) {
            // Taken up again as it was stored.
            if (abra_revision(0) && !CRevision->isEmpty()) {
                CRevision->edit();
                muestre_encabezado();
                return;
            }
        } else {
            // Discarded: registered under a new id as voided.
            try {
                db::Transaction tr(fdm->Velquor);
                db::Statement sp(tr, QStringLiteral("execute procedure CAMBIE_ID_REVPRECIO"));
                sp.execute();
                const int id = sp.value(QStringLiteral("ID")).toInt();
                db::Statement up(tr, QStringLiteral("update REVISION_PRECIOS set RVPR_ID = ?, RVPR_ANULADO = 'S' where RVPR_ID = 0"));
                up.bindAll({id});
                up.execute();
                tr.commit();
            } catch (const std::exception &e) {
                fdm->ENoManejada(e);
            }
        }
    }
    if (!abra_revision(-1))
        return;
    CRevision->append();
    const QString prefijo = prefijos.value(0);
    const QString numero = documentos::numero_propuesto(*CPrefijo, revision_precios::kTipo, prefijo);
    const QDate hoy = db::Clock::today();
    CRevision->setValue(QStringLiteral("RVPR_ID"), 0);
    CRevision->setValue(QStringLiteral("RVPR_PREF"), prefijo);
    CRevision->setValue(QStringLiteral("RVPR_NUMERO"), numero);
    CRevision->setValue(QStringLiteral("RVPR_LISTA"), lista_);
    CRevision->setValue(QStringLiteral("RVPR_ANULADO"), QStringLiteral("N"));
    CRevision->setValue(QStringLiteral("RVPR_CONFIRMA"), QStringLiteral("N"));
    CRevision->setValue(QStringLiteral("RVPR_NUMOK"), QStringLiteral("N"));
    CRevision->setValue(QStringLiteral("RVPR_APLICADA"), QStringLiteral("N"));   // the database keeps it
    CRevision->setValue(QStringLiteral("RVPR_FECHA"), hoy);
    CRevision->setValue(QStringLiteral("RVPR_FECINI"), hoy.addDays(-1));
    CRevision->setValue(QStringLiteral("RVPR_FECFIN"), hoy);
    CRevision->setValue(QStringLiteral("RVPR_USUARIO"), fdm->usuario_actual);
    muestre_encabezado();
}

bool Tfreviprecios::otras_visible() const { return PnOtras->isVisible(); }

void Tfreviprecios::revise()
{
    for (ui::DateBox *d : {DtDesde, DtHasta})
        d->commitTyped();
    try {
        CRevisa->close();
        CRevisa->setParam(QStringLiteral("LISTA"), lista_);
        CRevisa->setParam(QStringLiteral("FECINI"), DtDesde->date());
        CRevisa->setParam(QStringLiteral("FECFIN"), DtHasta->date());
        CRevisa->open();
        CRevisa->fetchAll();
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return;
    }
    DgRevisa->setFocus();
    if (CRevisa->recordCount() > 0)
        DgRevisa->setCurrentIndex(CRevisa->index(0, CRevisa->columnOfField(QStringLiteral("NUEVO"))));
}

void Tfreviprecios::marque_todo(bool marcar)
{
    if (!CRevisa->isActive())
        return;
    DgRevisa->commitEditor();
    const int actual = CRevisa->currentRow();
    for (int i = 0; i < CRevisa->recordCount(); ++i) {
        if (!CRevisa->setCurrentRow(i))
            return;
        CRevisa->setValue(QStringLiteral("OK"), marcar ? QStringLiteral("S") : QStringLiteral("N"));
    }
    CRevisa->post();
    CRevisa->setCurrentRow(actual);
}

void Tfreviprecios::otras_listas()
{
    if (!CRevisa->isActive() || CRevisa->currentRow() < 0)
        return;
    DtHasta->commitTyped();
    const QString articulo = CRevisa->text(QStringLiteral("ARTICULO")).trimmed();
    if (articulo.isEmpty())
        return;
    try {
        COtras->close();
        COtras->setParam(QStringLiteral("ARTI"), articulo);
        COtras->setParam(QStringLiteral("FECHA"), DtHasta->date());
        COtras->open();
        COtras->fetchAll();
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return;
    }
    EdArticuloOtras->setText(CRevisa->text(QStringLiteral("DESCR")));
    EdUnidadOtras->setText(CRevisa->text(QStringLiteral("UNIDAD")));
    PnOtras->show();
    DgOtras->setFocus();
}

bool Tfreviprecios::acepte_otras()
{
    DgOtras->commitEditor();
    if (COtras->state() != db::ClientDataSet::Browse && !COtras->post())
        return false;
    const QString articulo = CRevisa->text(QStringLiteral("ARTICULO")).trimmed();
    int escritos = 0;
    try {
        db::Transaction tr(fdm->Velquor);
        db::Statement s(tr, QStringLiteral("update PRECIOS_ARTICULO set PRAR_FIJO = ? where ARTI_COD = ? and LIPR_COD = ?"));
        const int ok = COtras->fieldIndex(QStringLiteral("OK"));
        const int nuevo = COtras->fieldIndex(QStringLiteral("NUEVO"));
        const int lista = COtras->fieldIndex(QStringLiteral("LISTA"));
        for (int i = 0; i < COtras->recordCount(); ++i) {
            const QVariantList fila = COtras->rowValues(i);
            if (db::variantToText(fila.value(ok)) != QLatin1String("S"))
                continue;
            s.bindAll({QVariant::fromValue(db::toDecimalOrZero(fila.value(nuevo))), articulo, fila.value(lista).toInt()});
            s.execute();
            ++escritos;
        }
        tr.commit();
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return false;
    }
    // Copied to every company as the item's prices.
    if (escritos > 0 && revision_precios::replicacion_inmediata()) {
        TReplicador rep(fdm->Velquor, fdm->ConReplica);
        try {
            TReplicador::muestre(rep.replique_maestro(u'P', articulo, replica::copia_precios_articulo(fdm->Velquor, articulo)));
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
        }
    }
    PnOtras->hide();
    DgRevisa->setFocus();
    return true;
}

void Tfreviprecios::lineas_marcadas()
{
    // The lines a failed save added go first: a save tried again adds the ticked rows once.
    for (int i = CDetalle->recordCount() - 1; i >= 0; --i)
        if (CDetalle->rowChange(i) == db::DataSetError::Inserted && CDetalle->setCurrentRow(i))
            CDetalle->remove();
    int item = 0;
    const int columnaItem = CDetalle->fieldIndex(QStringLiteral("RVPD_ITEM"));
    for (int i = 0; i < CDetalle->recordCount(); ++i)
        item = std::max(item, CDetalle->rowValues(i).value(columnaItem).toInt());
    if (!CRevisa->isActive())
        return;
    for (int i = 0; i < CRevisa->recordCount(); ++i) {
        const QVariantList f = CRevisa->rowValues(i);
        auto v = [&](const char *c) { return f.value(CRevisa->fieldIndex(QString::fromLatin1(c))); };
        if (db::variantToText(v("OK")) != QLatin1String("S"))
            continue;
        CDetalle->append();
        CDetalle->setValue(QStringLiteral("RVPR_ID"), CRevision->value(QStringLiteral("RVPR_ID")));
        CDetalle->setValue(QStringLiteral("RVPD_ITEM"), ++item);
        CDetalle->setValue(QStringLiteral("RVPR_ANULADO"), QStringLiteral("N"));
        CDetalle->setValue(QStringLiteral("ARTI_COD"), v("ARTICULO"));
        CDetalle->setValue(QStringLiteral("RVPD_PRVIEJO"), v("FIJO"));
        CDetalle->setValue(QStringLiteral("RVPR_PRNUEVO"), v("NUEVO"));
        CDetalle->setValue(QStringLiteral("RVPD_DESC"), v("DESCR"));
        CDetalle->setValue(QStringLiteral("RVPD_UNIDAD"), v("UNIDAD"));
        CDetalle->setValue(QStringLiteral("RVPD_COSTO"), v("COSTO"));
        CDetalle->setValue(QStringLiteral("RVPD_PORC"), v("PORC"));
        CDetalle->setValue(QStringLiteral("RPVD_SUGERIDO"), v("SUGERIDO"));
        CDetalle->post();
    }
}

bool Tfreviprecios::cierre_lineas()
{
    DgRevisa->commitEditor();
    return !CRevisa->isActive() || CRevisa->state() == db::ClientDataSet::Browse || CRevisa->post();
}

bool Tfreviprecios::verifique_revision()
{
    if (revision_precios::acceso_revision())
        return true;
    ui::dialogs().information(QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema."));
    return false;
}

void Tfreviprecios::antes_de_escribir()
{
    escriba_encabezado();
    if (CRevision->state() != db::ClientDataSet::Browse)
        CRevision->post();
    lineas_marcadas();
}

bool Tfreviprecios::functionKey(int key)
{
    switch (key) {
    case Qt::Key_F2:
        if (otras_visible())
            acepte_otras();
        else
            grabe();
        return true;
    case Qt::Key_F6:
        otras_listas();
        return true;
    case Qt::Key_F8:
        revise();
        return true;
    default:
        return PantallaRevision::functionKey(key);
    }
}

void Tfreviprecios::leave()
{
    if (otras_visible()) {
        PnOtras->hide();
        DgRevisa->setFocus();
        return;
    }
    ui::ScreenBase::leave();
}
