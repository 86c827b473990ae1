#pragma once

// Tfdmpro: the production data module, one for the whole run (global fdmpro), made by the program body
// right after the main data module. It holds the production record sets on the company connection and
// the production side's own operations: the choice of a production accounting interface, the posting
// of the production documents (no NIIF pass), and the check of the machines and labour a product
// needs to be scheduled on a date. docs/produccion.md ("The data module") tells them.

#include "platform/db/database.h"
#include "platform/db/decimal.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace db {
class ClientDataSet;
}

class Tfdmpro : public QObject {
    Q_OBJECT

public:
    explicit Tfdmpro(QObject *parent = nullptr);
    ~Tfdmpro() override;

    // --- record sets used by screens --------------------------------------------------------------
    db::ClientDataSet *Tperfilprod = nullptr;    // the labour profiles (PERFIL_PRODUCCION)
    db::ClientDataSet *TProdsalida = nullptr;    // one material exit header, :ID
    db::ClientDataSet *TProdsaldet = nullptr;    // its lines (detail of TProdsalida)
    db::ClientDataSet *TProdsalcal = nullptr;    // its quality readings (detail of TProdsalida)
    db::ClientDataSet *TArticalidad = nullptr;   // the quality items of an item, :COD

    // --- the module's own ----------------------------------------------------------------------------
    // The twelve month codes "01" ... "12".
    QStringList meses;
    // The rows of the last resource check that were short (DISPONIBILIDAD_RECURSOS, DISPONIBLE 'N').
    QList<db::Row> CValdisponrec;
    // The work numbers of the two resource checks (0: none yet). Their rows in
    // PROD_PLANPROD_CONSOLIDADO go at the next check of the same kind and when the module ends.
    int uso_recurso = 0;
    int uso_recurso_grilla = 0;

    // The production accounting interface (INTERFAZ_PRODUCCION) of a document of `tipo` and `prefijo`:
    // none defined, "No se han definido interfaces para el documento. No podrá grabar hasta no
    // definirla." and 0; `elegir` false, 0; one, its id; several, the choice Tfpreginterfaz (0 when
    // cancelled).
    int abre_interfaz(int tipo, const QString &prefijo, bool elegir);

    // The posting of a production document (order 19, product entry 20, material exit 28, material
    // return 29) through its CONTABIL_PRODUCCION* procedure, without NIIF pass. Answers the voucher's
    // id, 0 for none (errors of the posting shown, a procedure that is not there reported by the
    // error handler); fdm->mostrar_contabilizacion set from the posting.
    int contabilice(int tipo, int id, int interfaz);
    int contabilice_produccion(int id, int interfaz) { return contabilice(19, id, interfaz); }
    int contabilice_produccionEnt(int id, int interfaz) { return contabilice(20, id, interfaz); }
    int contabilice_produccionSal(int id, int interfaz) { return contabilice(28, id, interfaz); }
    int contabilice_produccionDev(int id, int interfaz) { return contabilice(29, id, interfaz); }

    // Whether `cantidad` of `item` in `unidad` may be scheduled on `fecha` as far as its machines and
    // labour go: true to go on. An empty item or an invalid date: false. Resources short, by
    // PRODUCCION / DOCUMENTOS "ACCION A TOMAR SI EL RECURSO ES INSUFICIENTE": "AVISAR" warns on the
    // status line and goes on, "AVISARG" says it in a message and goes on, "PROHIBIR" says it and
    // refuses; any other value goes on. The grid's check keeps a work number of its own and its
    // message names the date.
    bool recurso_insuficiente(const QString &item, const QString &unidad, const db::Decimal &cantidad, const QDate &fecha);
    bool recurso_insuficiente_grilla(const QString &item, const QString &unidad, const db::Decimal &cantidad,
                                     const QDate &fecha);

private:
    bool revise_recursos(int &uso, bool grilla, const QString &item, const QString &unidad, const db::Decimal &cantidad,
                         const QDate &fecha);
    void limpie_uso(int uso);
};

extern Tfdmpro *fdmpro;
