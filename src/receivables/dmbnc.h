#pragma once

// Banks data module: the banks and the company's bank accounts, the customers' returned cheques (type
// 77), the banking accounting interfaces, their posting and the hand-off of the returned cheques'
// screens (docs/egresos.md).

#include <QDate>
#include <QObject>
#include <QString>

#include <functional>

namespace db {
class ClientDataSet;
}

class Tfdmbnc : public QObject {
    Q_OBJECT

public:
    explicit Tfdmbnc(QObject *parent = nullptr);
    ~Tfdmbnc() override;

    // --- hand-offs ---------------------------------------------------------------------------------
    // The returned cheque (77) a consultation or print screen is to show; the number check and the
    // customer's movements write it.
    QString id_devolucion_cheque;

    // --- the datasets ------------------------------------------------------------------------------
    // The returned cheque (DEVOLUCION_CHEQUES by parameter ID). Read only: the banks module registers
    // them.
    db::ClientDataSet *TDevolcheque = nullptr;
    // The company's bank accounts (CUENTAS_BANCO, by CUBA_CODCTA) and the banks (BANCOS).
    db::ClientDataSet *TCuentasbanco = nullptr;
    db::ClientDataSet *TBancos = nullptr;
    // Every banking interface, with its NIIF accounts as detail.
    db::ClientDataSet *TInterfazbnc = nullptr;
    db::ClientDataSet *TInterfazbncniif = nullptr;
    // The procedures that give each kind a new id (output ID).
    static constexpr const char *Siddevolcheq = "CAMBIE_ID_DEVOLCHEQ";
    static constexpr const char *SIdinterfazbnc = "CAMBIE_ID_INTERBANCOS";

    // --- postings ----------------------------------------------------------------------------------
    // The banking interface a document of `tipo` posts with, over INTERFAZ_BANCOS and the shared
    // chooser: by type and prefix, and by the bank account `cuenta` too except for a returned cheque
    // (77) while BANCOS / DEVOLUCIONES "CONSECUTIVOS POR CUENTA" is not "SI". None: the warning and 0;
    // `elegir` false: 0; one: its id; several: the chooser (cancelled: 0). Every value bound.
    int abre_interfaz(int tipo, int cuenta, bool elegir, const QString &prefijo);
    // Posts returned cheque `id` with interface `interfaz` on the posting contract (CONTABIL_DEVOLCHEQ,
    // and CONTABIL_DEVOLCHEQ_NIIF from the NIIF opening year on; errors under 77 and 1077): the voucher
    // id, 0 when nothing was posted. Sets fdm->mostrar_contabilizacion. An annulled returned cheque is
    // refused by its procedure.
    int contabilice_devolcheq(int id, int interfaz, const QDate &fecha);

    // --- the accounting area's services ------------------------------------------------------------
    // The posting contract and the interface chooser belong to the accounting area, which lies above
    // this module; it installs them here (contabilizacion.cpp, instale_contabilidad_caja).
    struct Contabilidad {
        std::function<int(int tipo, const char *procedimiento, int id, int interfaz, const QDate &fecha)> contabilice;
        std::function<int(QObject *modulo, int tipo, int cuenta, const QString &prefijo, bool elegir)> abre_interfaz;
    };
    static inline Contabilidad contabilidad;
};

extern Tfdmbnc *fdmbnc;
