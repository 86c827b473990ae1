#pragma once

// Inventory data module: the accounting posting of every inventory document and the stock queries.

#include "platform/db/decimal.h"

#include <QDate>
#include <QObject>
#include <QString>

class QDateEdit;

class TfdmInv : public QObject {
    Q_OBJECT

public:
    explicit TfdmInv(QObject *parent = nullptr);
    ~TfdmInv() override;

    // The id of the document a consultation or print screen is to show, one slot per document type;
    // the number check leaves in them the id of the document it found.
    QString id_cambio_costo;            // 10
    QString id_entrada;                 // 11
    QString id_salida;                  // 12
    QString id_traslado;                // 13
    QString id_ajuste;                  // 14
    QString id_ensamble;                // 15
    QString id_desensamble;             // 16
    QString id_reserva;                 // 17
    QString id_orden_inventario;        // 18
    QString id_orden_produccion;        // 19
    QString id_entrada_produccion;      // 20, the product entry's own id
    QString id_plan_produccion;         // 27
    QString id_salida_produccion;       // 28
    QString id_devolucion_produccion;   // 29
    // Set by the production documents' search while it opens an entry, exit or return: the screen shows
    // the stored document (its slot above) instead of a new one, and clears the flag.
    bool consulta_produccion = false;
    QString id_orden_consolidada;       // summed inventory order of the order consolidation
    // The count the comparison print compares (its two passes): day, warehouse and stand or zone
    // (empty: the whole warehouse), handed by the search of adjustments; the print takes and clears them.
    QDate fecha_conteo;
    QString bodega_conteo;
    QString stand_conteo;
    // Quantity to assemble handed from the consolidated production plan to the assembly screen.
    db::Decimal cantidad_ensamble;

    // The posting of each inventory document through the one posting contract of the accounting
    // area: its CONTABIL_<doc> procedure and the NIIF twin from the NIIF opening year on. Each answers
    // the posting's IDC (0: nothing to carry on with) and leaves fdm->mostrar_contabilizacion set.
    int contabilice_entrada(int id, int interfaz, const QDate &fecha);
    int contabilice_cambcosto(int id, int interfaz, const QDate &fecha);
    int contabilice_salida(int id, int interfaz, const QDate &fecha);
    int contabilice_ajuste(int id, int interfaz, const QDate &fecha);
    int contabilice_ensamble(int id, int interfaz, const QDate &fecha);
    int contabilice_desensamble(int id, int interfaz, const QDate &fecha);
    int contabilice_produccion(int id, int interfaz, const QDate &fecha);
    int contabilice_planproduccion(int id, int interfaz, const QDate &fecha);   // no NIIF pass, date ignored
    int contabilice_produccionEnt(int id, int interfaz, const QDate &fecha);
    int contabilice_produccionSal(int id, int interfaz, const QDate &fecha);
    int contabilice_produccionDev(int id, int interfaz, const QDate &fecha);
    // The accounting interface of an inventory document of `tipo` and `prefijo` (INTERFAZ_INVENTARIO):
    // 0 when none is defined (with its warning), when `elegir` is false, or when the user cancelled the
    // choice among several.
    int abre_interfaz(int tipo, const QString &prefijo, bool elegir);
    int contabilice_traslado(int id, int interfaz, const QDate &fecha);
    // The inventory closing date of the branch the prefix belongs to. True when the date is after it
    // (or there is none). Otherwise shows "La sucursal esta bloqueada a: <date>" and answers false,
    // except when today is the closing date and so is the document's: then the date moves to the day
    // after and the answer is true. `fecha` is the document's date, moved in place.
    bool valide_fecha_inv(QDate &fecha, int tipo, const QString &prefijo);
    // The months that ended since the last start get their stock and cost closings, in one pass for
    // every item (CIERRE_MESES), run once the user is in. Clerks saving meanwhile wait for it and then
    // save as usual; when they keep it from going through, it is left for the next start. Answers
    // whether months were closed.
    bool cierre_meses_terminados();
};

extern TfdmInv *fdmInv;
