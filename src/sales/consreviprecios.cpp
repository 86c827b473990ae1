#include "sales/consreviprecios.h"

#include "items/dmart.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datebox.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/keybutton.h"
#include "platform/ui/ordenrejilla.h"
#include "shell/apertura.h"
#include "shell/dm.h"
#include "shell/entrega.h"
#include "shell/pantallas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

#include <algorithm>

Tfconsreviprecios::Tfconsreviprecios(QWidget *parent) : PantallaRevision(parent)
{
    setObjectName(QStringLiteral("Tfconsreviprecios"));
    setWindowTitle(QStringLiteral("Consulta Revisión de precios"));
    const int id = fdmArt ? tome_texto(fdmArt->id_revision_precios).toInt() : 0;

    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(4, 4, 4, 4);
    auto *cab = new QGridLayout;
    cree_encabezado(cab, false);
    capa->addLayout(cab);

    PnAnulado = new QFrame(this);
    PnAnulado->setObjectName(QStringLiteral("PnAnulado"));
    PnAnulado->setFrameShape(QFrame::Box);
    auto *capaAnulado = new QHBoxLayout(PnAnulado);
    auto *lbAnulado = new QLabel(QStringLiteral("ANULADO"), PnAnulado);
    lbAnulado->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    LbRazon = new QLabel(PnAnulado);
    LbRazon->setObjectName(QStringLiteral("LbRazon"));
    LbRazon->setWordWrap(true);
    capaAnulado->addWidget(lbAnulado);
    capaAnulado->addWidget(LbRazon, 1);
    PnAnulado->hide();
    capa->addWidget(PnAnulado);

    DgLineas = new ui::DataGrid(this);
    DgLineas->setObjectName(QStringLiteral("DgLineas"));
    DgLineas->setModel(CDetalle);
    DgLineas->setExportName(QStringLiteral("ConsultaRevisionPrecios"));
    DgLineas->setPrintTitle(QStringLiteral("Consulta Revisión de precios"));
    {
        // "Habilitar filtros": the grid's filter row.
        auto *filtros = new FilaFiltros(DgLineas, nullptr, this);
        filtros->setObjectName(QStringLiteral("FiltrosLineas"));
        auto *habilitar = new QCheckBox(QStringLiteral("Habilitar filtros"), this);
        habilitar->setObjectName(QStringLiteral("CkFiltros"));
        habilitar->setFocusPolicy(Qt::NoFocus);
        capa->addWidget(habilitar);
        capa->addWidget(filtros);
        filtros->muestre(false);
        connect(habilitar, &QCheckBox::toggled, this, [filtros](bool si) { filtros->muestre(si); });
    }
    capa->addWidget(DgLineas, 1);

    auto *botones = new QHBoxLayout;
    BtRotulos = ui::keyButton(QStringLiteral("F11:Rótulos"), this, "BtRotulos");
    BtReplicar = ui::keyButton(QStringLiteral("Replicar Inv."), this, "BtReplicar");
    BtGrabar = ui::keyButton(QStringLiteral("F2: Grabar"), this, "BtGrabar");
    BtSalir = ui::keyButton(QStringLiteral("Esc: Salir"), this, "BtSalir");
    connect(BtRotulos, &QPushButton::clicked, this, [this] { rotulos(); });
    connect(BtReplicar, &QPushButton::clicked, this, [this] { replique(); });
    connect(BtGrabar, &QPushButton::clicked, this, [this] { functionKey(Qt::Key_F2); });
    connect(BtSalir, &QPushButton::clicked, this, [this] { leave(); });
    botones->addWidget(BtRotulos);
    botones->addWidget(BtReplicar);
    botones->addStretch();
    botones->addWidget(BtGrabar);
    botones->addWidget(BtSalir);
    capa->addLayout(botones);
    BtRotulos->setEnabled(RegistroPantallas::instancia().existe(QStringLiteral("Tfimprarticulo")));

    finishCreation();
    // Without a revision the screen stays empty.
    if (!abra_revision(id > 0 ? id : -1) || CRevision->isEmpty())
        return;
    // The list is the revision's own.
    lea_lista(CRevision->value(QStringLiteral("RVPR_LISTA")).toInt());
    const struct {
        const char *campo, *titulo;
    } columnas[] = {{"ARTI_COD", "Articulo"},   {"RVPD_DESC", "Descripción"}, {"RVPD_UNIDAD", "Unidad"},
                    {"RVPD_PRVIEJO", "Pr.Anterior"}, {"RVPD_COSTO", "Costo"}, {"RVPD_PORC", "Porc"},
                    {"RPVD_SUGERIDO", "Sugerido"}, {"RVPR_PRNUEVO", "Nuevo precio"}};
    for (const auto &c : columnas) {
        CDetalle->setDisplayName(QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo));
        CDetalle->setFieldReadOnly(QString::fromLatin1(c.campo), QLatin1String(c.campo) != QLatin1String("RVPR_PRNUEVO") &&
                                                                     QLatin1String(c.campo) != QLatin1String("ARTI_COD"));
    }
    // A line added here: numbered after the revision's last line; its item is typed once, on the new row.
    CDetalle->onNewRecord = [this, id](db::ClientDataSet &c) {
        int item = 0;
        try {
            item = fdm->Velquor.selectValue(QStringLiteral("select max(RVPD_ITEM) from REVPRECIOS_DETALLE where RVPR_ID = ?"), {id})
                       .toInt();
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
        }
        const int columna = c.fieldIndex(QStringLiteral("RVPD_ITEM"));
        for (int i = 0; i < c.recordCount(); ++i)
            item = std::max(item, c.rowValues(i).value(columna).toInt());
        c.setValue(QStringLiteral("RVPR_ID"), id);
        c.setValue(QStringLiteral("RVPD_ITEM"), item + 1);
        c.setValue(QStringLiteral("RVPR_ANULADO"), QStringLiteral("N"));
    };
    DgLineas->setCellCheck(QStringLiteral("ARTI_COD"), [this](ui::DataGrid &, const QModelIndex &indice, QVariant &valor) {
        return articulo_digitado(indice.row(), valor);
    });
    for (const char *c : {"RVPR_ID", "RVPD_ITEM", "RVPR_ANULADO"})
        CDetalle->setFieldVisible(QString::fromLatin1(c), false);
    for (const char *c : {"RVPD_PRVIEJO", "RVPD_COSTO", "RPVD_SUGERIDO", "RVPR_PRNUEVO"})
        DgLineas->setNumberFormat(QString::fromLatin1(c), QStringLiteral("#,###.00"));
    muestre_encabezado();
    confirmada_ = CRevision->text(QStringLiteral("RVPR_CONFIRMA")) == QLatin1String("S");
    anulada_ = CRevision->text(QStringLiteral("RVPR_ANULADO")) == QLatin1String("S");
    if (anulada_) {
        PnAnulado->show();
        LbRazon->setText(fdm->razon_anulacion(revision_precios::kTipo, id));
    }
    const bool editable = !confirmada_ && !anulada_;
    CDetalle->setReadOnly(!editable);
    // Only the new prices change here: a row the grid starts below the last one goes without a word.
    ui::setDropNewRowWithoutKey(*CDetalle, {QStringLiteral("ARTI_COD")});
    for (QWidget *w : {static_cast<QWidget *>(DtFecha), static_cast<QWidget *>(DtDesde), static_cast<QWidget *>(DtHasta)})
        w->setEnabled(editable);
    // Confirming needs the right to create and void revisions.
    CkConfirmado->setEnabled(editable && revision_precios::acceso_revision());
    BtGrabar->setText(confirmada_ || anulada_ ? QStringLiteral("F2: Imprimir") : QStringLiteral("F2: Grabar"));
}

Tfconsreviprecios::~Tfconsreviprecios() = default;

bool Tfconsreviprecios::cierre_lineas()
{
    DgLineas->commitEditor();
    ui::dropNewRowsWithoutKey(*CDetalle);
    return true;
}

bool Tfconsreviprecios::verifique_revision()
{
    // Confirming needs the right to create and void revisions.
    if (!CkConfirmado->isChecked() || revision_precios::acceso_revision())
        return true;
    ui::dialogs().information(QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema."));
    return false;
}

bool Tfconsreviprecios::articulo_digitado(int fila, QVariant &valor)
{
    // The item of a stored line stays.
    if (CDetalle->rowChange(fila) != db::DataSetError::Inserted && CDetalle->state() != db::ClientDataSet::Insert)
        return false;
    const QString codigo = valor.toString().trimmed().toUpper();
    if (codigo.isEmpty())
        return true;
    try {
        const db::Row a = fdm->Velquor.selectOne(QStringLiteral("select ARTI_DES, ARTI_UNIDAD from ARTICULO where ARTI_COD = ?"), {codigo});
        if (a.isEmpty()) {
            ui::dialogs().information(QStringLiteral("El artículo ") + codigo + QStringLiteral(" no existe."));
            return false;
        }
        // Its price in the list and what the review suggests for it.
        db::Row r;
        for (const db::Row &f : fdm->Velquor.select(QStringLiteral("select * from REVISA_PRECIOS_ARTICULO(?, ?, 0)"),
                                                    {codigo, CRevision->value(QStringLiteral("RVPR_FECFIN"))}))
            if (f.value(QStringLiteral("LISTA")).toInt() == lista_)
                r = f;
        if (r.isEmpty()) {
            ui::dialogs().information(QStringLiteral("El artículo ") + codigo + QStringLiteral(" no tiene precio en la lista ") +
                                      EdLista->text() + QStringLiteral("."));
            return false;
        }
        valor = codigo;
        CDetalle->setValue(QStringLiteral("RVPD_DESC"), a.value(0));
        CDetalle->setValue(QStringLiteral("RVPD_UNIDAD"), a.value(1));
        CDetalle->setValue(QStringLiteral("RVPD_PRVIEJO"), r.value(QStringLiteral("FIJO")));
        CDetalle->setValue(QStringLiteral("RVPD_COSTO"), r.value(QStringLiteral("COSTO")));
        CDetalle->setValue(QStringLiteral("RVPD_PORC"), r.value(QStringLiteral("PORC")));
        CDetalle->setValue(QStringLiteral("RPVD_SUGERIDO"), r.value(QStringLiteral("SUGERIDO")));
        CDetalle->setValue(QStringLiteral("RVPR_PRNUEVO"), r.value(QStringLiteral("SUGERIDO")));
        return true;
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return false;
    }
}

void Tfconsreviprecios::replique()
{
    if (!CRevision->isActive() || CRevision->isEmpty())
        return;
    replique_lineas();
}

void Tfconsreviprecios::rotulos()
{
    if (!RegistroPantallas::instancia().existe(QStringLiteral("Tfimprarticulo")) || !fdmArt || CDetalle->isEmpty())
        return;
    // The label print takes the revision's items in memory, one per line in their order, and its id.
    const int columna = CDetalle->fieldIndex(QStringLiteral("ARTI_COD"));
    QStringList articulos;
    for (int i = 0; i < CDetalle->recordCount(); ++i)
        articulos << db::variantToText(CDetalle->rowValues(i).value(columna)).trimmed();
    fdm->articulo_buscado = articulos.last();
    fdmArt->articulos_rotulos = articulos;
    fdmArt->documento_rotulos = CRevision->text(QStringLiteral("RVPR_ID"));
    fdmArt->rotulos_por_documento = true;
    abra_pantalla(QStringLiteral("Tfimprarticulo"), true);
}

bool Tfconsreviprecios::functionKey(int key)
{
    if (key == Qt::Key_F2) {
        if (confirmada_ || anulada_) {
            imprima();
            ui::ScreenBase::leave();
        } else if (CRevision->isActive() && !CRevision->isEmpty()) {
            grabe();
        }
        return true;
    }
    return PantallaRevision::functionKey(key);
}
