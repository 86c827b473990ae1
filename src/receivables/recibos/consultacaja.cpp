#include "receivables/recibos/consultacaja.h"

#include "documents/definicion.h"
#include "parties/dmter.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/gridfooter.h"
#include "platform/ui/keybutton.h"
#include "shell/dm.h"

#include <QApplication>

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVariant>

#include <exception>
#include <initializer_list>

TConsultaCaja::TConsultaCaja(const documentos::Definicion &def, const ColumnasCaja &columnas, QWidget *parent)
    : TConsultaDocumento(def, parent), columnas_(columnas)
{
}

TConsultaCaja::~TConsultaCaja()
{
    // The children are destroyed after this: each one losing the focus must not reach a screen that is
    // no longer one.
    disconnect(foco_);
}

void TConsultaCaja::cree_caja()
{
    // The header: the cash box beside the number, the NIT beside the third party's name.
    EdCaja = caja_lectura(this, QStringLiteral("EdCaja"));
    EdCaja->setMinimumWidth(EdCaja->fontMetrics().horizontalAdvance(QStringLiteral("CAJA GENERAL MEDELLIN")) + 12);
    par_encabezado(0, 2, QStringLiteral("Caja:"), EdCaja);
    EdNitTercero = caja_lectura(this, QStringLiteral("EdNitTercero"));
    EdNitTercero->setMinimumWidth(EdNitTercero->fontMetrics().horizontalAdvance(QStringLiteral("0000000000-0")) + 12);
    EdNitTercero->setMaximumWidth(EdNitTercero->minimumWidth() + 20);
    par_encabezado(2, 2, QStringLiteral("NIT:"), EdNitTercero);

    // The family's lines (the documents paid) go into the customer-payment panel; the payment lines
    // take their place on the screen, the figures under them.
    QVBoxLayout *capa = capa_principal();
    const int lugar = capa->indexOf(DgDetalle);
    capa->removeWidget(DgDetalle);
    GbPagos = new QGroupBox(columnas_.titulo_pagos, this);
    GbPagos->setObjectName(QStringLiteral("GbPagos"));
    auto *pagos = new QVBoxLayout(GbPagos);
    pagos->setContentsMargins(4, 2, 4, 2);
    pagos->setSpacing(0);
    const auto [rejilla, pie] = rejilla_filas(0, "GrPagos", columnas_.pagos);
    GrPagos = rejilla;
    PiePagos = pie;
    GrPagos->setMinimumHeight(90);
    pagos->addWidget(GrPagos, 1);
    if (PiePagos)
        pagos->addWidget(PiePagos);
    capa->insertWidget(lugar, GbPagos, 1);

    PnTotales = new QFrame(this);
    PnTotales->setObjectName(QStringLiteral("PnTotales"));
    PnTotales->setFrameShape(QFrame::StyledPanel);
    totales_ = new QGridLayout(PnTotales);
    totales_->setContentsMargins(4, 2, 4, 2);
    totales_->setVerticalSpacing(1);
    totales_->setHorizontalSpacing(16);
    capa->insertWidget(lugar + 1, PnTotales);
    LbTotal = cifra_en(totales_, PnTotales, "LbTotal", columnas_.titulo_total, 0, 0);
    LbDescuento = cifra_en(totales_, PnTotales, "LbDescuento", QStringLiteral("Descuento:"), 1, 0);
    LbRetFuente = cifra_en(totales_, PnTotales, "LbRetFuente", QStringLiteral("Ret. fuente:"), 0, 1);
    LbRetIva = cifra_en(totales_, PnTotales, "LbRetIva", QStringLiteral("Ret. IVA:"), 1, 1);
    LbRetIca = cifra_en(totales_, PnTotales, "LbRetIca", QStringLiteral("Ret. ICA:"), 2, 1);

    // Nothing here is about one line: no line footer, description or warehouse, and no crossings screen
    // (the family's "F8: Cruces").
    for (QWidget *w : std::initializer_list<QWidget *>{LbPie, EdDescripcion, LbBodegaLinea, BtCruces})
        if (w)
            w->hide();

    PnPagoCliente = panel_caja(QStringLiteral("PnPagoCliente"), columnas_.titulo_lineas, columnas_.aceptar_lineas, columnas_.cancelar_lineas);
    QVBoxLayout *contenido = capa_panel(PnPagoCliente);
    if (columnas_.cobrador) {
        EdCobrador = caja_lectura(PnPagoCliente, QStringLiteral("EdCobrador"));
        auto *fila = new QHBoxLayout;
        fila->addWidget(new QLabel(QStringLiteral("Cobrador:"), PnPagoCliente));
        fila->addWidget(EdCobrador, 1);
        contenido->addLayout(fila);
    }
    contenido->addWidget(DgDetalle, 1);
    DgDetalle->show();
    PieDetalle = new ui::GridFooter(DgDetalle, PnPagoCliente);
    PieDetalle->setObjectName(QStringLiteral("PieDetalle"));
    PieDetalle->setSumColumns(columnas_.sumas_detalle);
    for (const QString &c : columnas_.sumas_detalle)
        DgDetalle->setNumberFormat(c, QStringLiteral("#,###.00"));
    contenido->addWidget(PieDetalle);

    // It acts on a click: Tab reaches it and Space presses it, for a user without a mouse.
    BtVerPago = ui::clickButton(QStringLiteral("Ver pago"), this, "BtVerPago");
    BtVerPago->setEnabled(false);
    fila_botones()->insertWidget(0, BtVerPago);
    connect(BtVerPago, &QPushButton::clicked, this, [this] { ver_pago(); });
}

QGroupBox *TConsultaCaja::panel_caja(const QString &nombre, const QString &titulo, const QString &aceptar, const QString &cancelar)
{
    QGroupBox *panel = cree_panel(nombre, titulo, aceptar, cancelar);
    // In the place of the payments and figures: it takes the screen's height left.
    capa_principal()->setStretchFactor(panel, 1);
    return panel;
}

TConsultaCaja::PanelFilas TConsultaCaja::panel_filas(const QString &nombre, const QString &titulo, const QString &aceptar, int i,
                                                     const char *rejilla, const QList<ColumnaFilas> &columnas)
{
    QGroupBox *panel = panel_caja(nombre, titulo, aceptar, {});
    const auto [grid, pie] = rejilla_filas(i, rejilla, columnas);
    capa_panel(panel)->addWidget(grid, 1);
    if (pie)
        capa_panel(panel)->addWidget(pie);
    return {panel, grid, pie};
}

void TConsultaCaja::abra_panel_caja(QGroupBox *panel, ui::DataGrid *rejilla)
{
    if (!abierta() || !panel)
        return;
    // The boxes the panel covers give the focus away while it opens: that is no leaving.
    abriendo_ = true;
    abra_panel(panel, rejilla);
    abriendo_ = false;
}

void TConsultaCaja::ver_pago()
{
    if (!BtVerPago->isEnabled())
        return;
    abra_panel_caja(PnPagoCliente, DgDetalle);
}

void TConsultaCaja::cierre_al_salir(QGroupBox *panel)
{
    if (cierran_al_salir_.isEmpty())
        foco_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *nuevo) { foco_cambiado(nuevo); });
    cierran_al_salir_ << panel;
}

void TConsultaCaja::foco_cambiado(QWidget *nuevo)
{
    // Only a move to another widget of this screen closes it: another window, a dialog or a message
    // box over it leaves the panel as it is.
    QGroupBox *panel = panel_en_uso();
    if (abriendo_ || !panel || !nuevo || !cierran_al_salir_.contains(panel) || !isAncestorOf(nuevo) || panel->isAncestorOf(nuevo))
        return;
    cancele_panel();
}

void TConsultaCaja::panel_cambiado(QGroupBox *panel)
{
    // A panel stands in the place of the payments and the figures; closed, they come back.
    GbPagos->setVisible(!panel);
    PnTotales->setVisible(!panel);
    if (!panel)
        GrPagos->setFocus();
}

void TConsultaCaja::muestre_encabezado_propio()
{
    TConsultaDocumento::muestre_encabezado_propio();
    DgDetalle->setExportName(definicion().vocabulario.exportacion_consulta);
    const int sucursal = fdm->agencia_usuario;
    const bool filtro = columnas_.filtro_sucursal && sucursal != 0;
    auto nombre = [filtro, sucursal](const char *sql, const QString &codigo) -> QString {
        if (codigo.isEmpty())
            return {};
        QString texto = QString::fromLatin1(sql);
        QVariantList valores{codigo};
        if (filtro) {
            texto += QStringLiteral(" and (SUCU_ID = ? or SUCU_ID = 0)");
            valores << sucursal;
        }
        try {
            return fdm->Velquor.selectValue(texto, valores).toString().trimmed();
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
            return {};
        }
    };
    EdCaja->setText(nombre("select CAJA_NOMBRE from CAJAS where CAJA_ID = ?", texto_cabeza("CAJA_ID")));
    if (EdCobrador)
        EdCobrador->setText(nombre("select COBR_NOM from COBRADORES where COBR_COD = ?", texto_cabeza(columnas_.cobrador)));
    LbTotal->setText(monto(monto_cabeza(columnas_.total)));
    LbDescuento->setText(monto(monto_cabeza(columnas_.descuento)));
    LbRetFuente->setText(monto(monto_cabeza(columnas_.rtfte)));
    LbRetIva->setText(monto(monto_cabeza(columnas_.rtiva)));
    LbRetIca->setText(monto(monto_cabeza(columnas_.rtica)));
    const QString nit = texto_cabeza("TERC_NIT");
    EdNitTercero->setText(nit);
    for (QLineEdit *e : {EdCaja, EdCobrador, EdNitTercero})
        if (e)
            e->setCursorPosition(0);
    // The payment of a customer only (of a supplier, for a kind that pays payables).
    QString bandera;
    if (fdmter && !nit.isEmpty()) {
        if (columnas_.lineas_de_proveedor)
            fdmter->valide_proveedor(nit, bandera);
        else
            fdmter->valide_solocliente(nit, bandera);
    }
    BtVerPago->setEnabled(bandera.trimmed() == QLatin1String("S"));
}

void TConsultaCaja::titule_lineas(const QList<ColumnaFilas> &titulos, const QList<const char *> &ocultos)
{
    for (const ColumnaFilas &t : titulos)
        CDetalle->setDisplayName(QString::fromLatin1(t.campo), QString::fromUtf8(t.titulo));
    for (const char *oculto : ocultos)
        CDetalle->setFieldVisible(QString::fromLatin1(oculto), false);
}

void TConsultaCaja::lea_configuracion()
{
    GrPagos->setLookupList(QStringLiteral("FOPA_ID"), nombres("select FOPA_ID, FOPA_NOM from FORMAS_PAGO order by FOPA_ID"));
}

QList<ui::DataGrid::ListItem> TConsultaCaja::nombres(const char *sql)
{
    QList<ui::DataGrid::ListItem> lista;
    try {
        for (const db::Row &r : fdm->Velquor.select(QString::fromLatin1(sql)))
            lista.append({r.value(0).toString().trimmed(), r.value(1).toString().trimmed()});
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    return lista;
}

bool TConsultaCaja::tecla_propia(int key)
{
    // The crossings keys of the family do nothing here: the buttons act.
    if (key == Qt::Key_F7 || key == Qt::Key_F8 || key == Qt::Key_F5)
        return true;
    return TConsultaDocumento::tecla_propia(key);
}

bool TConsultaCaja::atajo_propio(int key, Qt::KeyboardModifiers modificadores)
{
    // No function key acts while Shift, Alt or Ctrl is held.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12 && modificadores != Qt::NoModifier)
        return true;
    return TConsultaDocumento::atajo_propio(key, modificadores);
}
