#pragma once

// Accounting data module: the account, NIIF-account and cost-centre checks and names that document
// and master screens call while the user types, the user's working accounting period and the dates
// composed in it, the voucher number checks, and the hand-off fields through which the account,
// centre, asset and template pickers return their choice. Every query runs on the company connection
// of Tfdm with its values bound; none keeps state between calls. docs/contabilidad.md describes the
// database side.
//
// Creating the module touches no database; it installs the account checks of the shared grids
// (ValidadorCuentas) so the account cells of every screen validate through it.

#include "platform/db/decimal.h"

#include <QDate>
#include <QObject>
#include <QString>

#include <array>
#include <memory>

class QLineEdit;

class Tfdmcnt : public QObject {
    Q_OBJECT

public:
    explicit Tfdmcnt(QObject *parent = nullptr);
    ~Tfdmcnt() override;

    // --- working period and hand-off fields ------------------------------------------------------
    std::array<QString, 15> meses_contables;   // 1..14: "Enero" ... "Diciembre", "Ajustes", "Cierre"
    QString ano_contable;        // the user's working accounting year, four digits
    int periodo_contable = 0;    // 0 January ... 11 December, 12 the adjustments period

    QString cuenta_seleccionada;
    QString texto_busqueda_cuenta;
    QString proyecto_seleccionado, centro_seleccionado, subcentro_seleccionado;
    QString id_comprobante;
    QString plantilla_seleccionada;
    QString concepto_seleccionado;   // the category picked in Tfconceptos
    QString activo_seleccionado;
    QString grupo_activo_seleccionado, subgrupo_activo_seleccionado;   // "Selecciona" of Tfgruposact

    // --- accounts --------------------------------------------------------------------------------
    // The check of an account code: true when it may be used. Shows the chart's message otherwise; a
    // missing account may be created (the new-account screen opens with the code, and the answer is
    // true before the account exists).
    bool valide_cuenta(const QString &cuenta);
    bool valide_cuenta_niif(const QString &cuenta);
    // VALIDE_CUENTA_C / VALIDE_CUENTA_NIIF_C: 0 may take lines, 1 missing, 2 malformed, 3 above the
    // postable levels, 4 has sub-accounts.
    int error_cuenta(const QString &cuenta, bool niif);
    // The name of an active account; an inactive one is reported and gives an empty name.
    void nom_cuenta(const QString &cuenta, QString &nombre);
    void nom_cuenta_niif(const QString &cuenta, QString &nombre);
    void padre(const QString &cuenta, QString &padre);
    db::Decimal saldo_cuenta(const QString &cuenta, const QDate &fecha);

    // --- cost centres and assets -----------------------------------------------------------------
    bool valide_centro(const QString &proyecto, const QString &centro, const QString &subcentro);
    void nom_proyecto(const QString &proyecto, QString &nombre);
    void nom_centro(const QString &proyecto, const QString &centro, QString &nombre);
    void nom_subcentro(const QString &proyecto, const QString &centro, const QString &subcentro, QString &nombre);
    void desc_activo(const QString &activo, QString &descripcion);

    // --- the working period ----------------------------------------------------------------------
    // "YYYYMMDD" of the working period; a day past the period's last day takes the last day (beep).
    void compone_fecha(int dia, QString &fecha);
    void compone_fecha_admin(int dia, QString &fecha);   // "YYYY/MM/DD"
    // The last day of the working period: by the calendar for February (leap years with the century
    // rule), 31 for the adjustments period. Empty for a period out of range; February of a year that
    // is not a number throws std::invalid_argument with the program's message.
    QString ultimo_dia() const;
    void mes_mas();
    void mes_menos();
    // Loads the working period stored for the user (USER_ANOCNT, USER_PERCNT).
    void cargue_periodo_usuario();
    int pitidos() const { return pitidos_; }

    // --- vouchers --------------------------------------------------------------------------------
    bool existe_ComContable(const QString &tipo, const QString &prefijo, const QString &numero);
    bool valide_NumComConta(const QString &tipo, const QString &prefijo, const QString &propuesto, QLineEdit *campo);

    // --- the NIIF book ---------------------------------------------------------------------------
    // CONTABILIDAD / GENERAL "AÑO BALANCE DE APERTURA NIIF" as a year. False (with the message) when
    // the key is missing or is not a year: documents call it before saving, so a document is never
    // saved that its posting could not take to both books.
    bool ano_apertura_niif(int &ano);

private:
    int ano_inicio();
    int mes_inicio();
    void guarde_periodo();
    void pite();
    bool abra_nueva_cuenta(const QString &clase, const QString &codigo);
    bool valide_cuenta_libro(const QString &cuenta, bool niif);

    int pitidos_ = 0;
    std::unique_ptr<class CuentasDelGrid> validador_;
};

extern Tfdmcnt *fdmcnt;
