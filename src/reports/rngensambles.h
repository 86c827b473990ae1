#pragma once

// The period reports over documents rather than items
// (docs/ensambles_reportes.md):
//
// "Ensambles" (Tfrngensambles, REP_ENSAMBLES): the assemblies of a date and
// prefix range, by operator, machine and warehouse, as totals or with each
// assembly's components. Project "ensambles", reports "EnsamblesTot" and
// "EnsamblesDet".
//
// "Ordenes y saldos en producción" (Tfrngproduccion, REP_PRODUCCION): the
// production orders of a date and prefix range, by customer and machine, with
// what they produced and still lack, optionally with the detail of their
// product entries or of their material exits and returns. Project "ensambles",
// reports "Produccion" and "ProduccionSal".
//
// "Faltantes ordenes de inventario" (Tfrngfaltantesinv, REP_FALTANTES_ORDENES):
// what the inventory orders of a date and prefix range still lack, for the
// orders filled by entries or by transfers. Opened from the inventory order
// search. Project "comprobantes", report "faltantes".
//
// None has item ranges, order or subtotal choices. Empty prefix bounds are the
// whole range: the procedure receives NULL (the order-shortage screen shows
// "zzzz" in its empty "to" box).

#include "reports/rangoreporte.h"

class QCheckBox;
class QRadioButton;

// What the three screens share: the period of the current month, the two prefix
// boxes and the title composed when the title box is entered.
class TRangoDocumentos : public TRangoReporte {
    Q_OBJECT

public:
    QLineEdit *Pref = nullptr;        // the "from" prefix
    QLineEdit *Prefhasta = nullptr;   // the "to" prefix (PrefF on the order-shortage screen)

protected:
    TRangoDocumentos(reportes::Marco marco, QWidget *parent);

    // The prefix bounds as the procedure takes them: NULL for an empty box.
    static QVariant limite(const QLineEdit *caja);
    // " Fechas:" + from + "..." + to.
    QString texto_fechas() const;
    // Hides the branch choice of a user with a branch.
    void termine_documentos();
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Entering the title box composes the title when it is empty.
    bool titulo_al_entrar = true;
};

class Tfrngensambles : public TRangoDocumentos {
    Q_OBJECT

public:
    explicit Tfrngensambles(QWidget *parent = nullptr);

    QCheckBox *CkDetalle = nullptr;   // "Detalle de comprobantes"
    QComboBox *Oper = nullptr;        // "Operario:": "Todos", then the operators (their
                                      // ENOP_ID as data)
    QComboBox *Maq = nullptr;         // "Máquina:": "Todas", then the machines (their ENMA_ID as data)

    bool functionKey(int key) override;

protected:
    ConsultaReporte consulta() override;
    QString reporte() override;
    QStringList columnas_exportacion() const override;
    QString titulo_compuesto() const override;
};

class Tfrngproduccion : public TRangoDocumentos {
    Q_OBJECT

public:
    explicit Tfrngproduccion(QWidget *parent = nullptr);

    QComboBox *Maq = nullptr;     // "Máquina:"
    QLineEdit *Edit1 = nullptr;   // "Cliente:" (the customer's NIT)
    QCheckBox *CkEnt = nullptr;   // "Detalle de entradas"
    QCheckBox *CkSal = nullptr;   // "Detalle de salidas/devoluciones"

    bool functionKey(int key) override;

protected:
    ConsultaReporte consulta() override;
    QString reporte() override;
    void prepare_reporte(report::Report &r) override;
    QStringList columnas_exportacion() const override;
    QString titulo_compuesto() const override;
};

class Tfrngfaltantesinv : public TRangoDocumentos {
    Q_OBJECT

public:
    explicit Tfrngfaltantesinv(QWidget *parent = nullptr);

    QCheckBox *Ckceros = nullptr;        // "Solo doc. con faltante"
    QRadioButton *Entradas = nullptr;    // "Documento de origen": "Entradas" (11)
    QRadioButton *Traslados = nullptr;   // "Traslados" (13)
    // The document type of origin chosen: 11 or 13.
    int tipo_origen() const;

protected:
    void antes_de_consulta() override;
    ConsultaReporte consulta() override;
    QString reporte() override;
    QStringList columnas_exportacion() const override;
    QString titulo_compuesto() const override;

private:
    bool prefijo_abierto_ = false;   // the "to" prefix was empty: "zzzz" shown, the range open
};

// The machines of the assemblies (ENSAMBLE_MAQUINA) into a list after its first
// entry, their ids as data.
void llene_maquinas(QComboBox *caja);
