/*
 * Holds the shared accounting state and checks: accounts and cost centres, the working year and
 * period, voucher numbers and the NIIF opening year. The first instance becomes fdmcnt and puts
 * itself behind the shell's account, asset and cost-centre hooks; its destructor takes them out
 * again. Screens hand each other codes through its string fields, filled before the other screen
 * is opened. periodo_contable counts from 0 for January to 12 for the adjustment period, and the
 * date and month-stepping methods depend on that. Methods that catch a database error report it
 * through fdm->ENoManejada; helpers that catch nothing leave it to their caller.
 */
#include "accounting/dmcnt.h"

#include "platform/db/database.h"
#include "platform/ui/dialogs.h"
#include "shell/activoelegido.h"
#include "shell/apertura.h"
#include "shell/centroscosto.h"
#include "shell/dm.h"
#include "shell/entrega.h"
#include "shell/pantallamaestra.h"
#include "shell/pantallas.h"

#include <QApplication>
#include <QLineEdit>
#include <QMetaObject>

#include <stdexcept>

// Set by the first Tfdmcnt built and cleared when that same one is destroyed, so it can be null,
// and the hooks below test it on each call.
Tfdmcnt *fdmcnt = nullptr;

namespace {

const QString kSinConfiguracion = QStringLiteral("No se encontró la configuración ");

// The messages of VALIDE_CUENTA_C / VALIDE_CUENTA_NIIF_C answers 1 to 4.
struct MensajesCuenta {
    QString crear, incompleta, nivel, auxiliares;
    const char *pantalla_nueva;
    // Holds a whole select statement, not just a procedure's name; error_cuenta() binds the
    // account to its one parameter.
    const char *procedimiento;
};

const MensajesCuenta &mensajes(bool niif)
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const MensajesCuenta local{
        QStringLiteral("La cuenta especificada no existe. Desea Crearla?"),
        QStringLiteral("El código de cuenta está incompleto o demasiado largo."),
        QStringLiteral("La cuenta es de nivel inferior al mínimo afectable."),
        QStringLiteral("La cuenta indicada tiene auxiliares definidos."), "Tfnvacuenta",
        "select ERROR from VALIDE_CUENTA_C(?)"};
    static const MensajesCuenta deNiif{
        QStringLiteral("La cuenta NIIF especificada no existe. Desea Crearla?"),
        QStringLiteral("El código de cuenta NIIF está incompleto o demasiado largo."),
        QStringLiteral("La cuenta NIIF es de nivel inferior al mínimo afectable."),
        QStringLiteral("La cuenta NIIF indicada tiene auxiliares definidos."), "Tfnvacuentaniif",
        "select ERROR from VALIDE_CUENTA_NIIF_C(?)"};
    return niif ? deNiif : local;
}

// A configuration value read as a whole number; false when it is missing, empty or not a number.
bool entero_configuracion(const QString &modulo, const QString &categoria, const QString &propiedad, int &valor)
{
    if (!fdm)
        return false;
    const QString texto = fdm->configuracion(modulo, categoria, propiedad).trimmed();
    bool ok = false;
    // An empty text does not convert, so a missing value and a badly written one both answer
    // false, with valor at 0.
    valor = texto.toInt(&ok);
    return ok;
}

}  // namespace

// The account cells of the shared grids and catalogue screens check through this module.
class CuentasDelGrid : public ValidadorCuentas {
public:
    // Without the module the account counts as not valid, so a cell is refused rather than
    // accepted unchecked.
    bool valide_cuenta(const QString &cuenta) override { return fdmcnt && fdmcnt->valide_cuenta(cuenta); }
    bool valide_cuenta_niif(const QString &cuenta) override { return fdmcnt && fdmcnt->valide_cuenta_niif(cuenta); }
    QString nom_cuenta(const QString &cuenta) override
    {
        QString nombre;
        if (fdmcnt)
            fdmcnt->nom_cuenta(cuenta, nombre);
        return nombre;
    }
    bool seleccione_cuenta(bool niif, const QString &texto, QString &cuenta, bool ocultar_botones) override
    {
        const QString clase = niif ? QStringLiteral("Tfcuentasniif") : QStringLiteral("Tfcuentas");
        if (!fdm || !fdmcnt || !RegistroPantallas::instancia().existe(clase))
            return false;
        // Both fields must be filled before the screen is created, because the PlanCuentas
        // constructor reads them. If no screen comes out of the registry, the flag is lowered
        // again so that the next chart opened is not taken for a pick.
        fdm->seleccion_modal = true;
        fdmcnt->texto_busqueda_cuenta = texto;
        QWidget *picker = RegistroPantallas::instancia().crear(clase, nullptr);
        if (!picker) {
            fdm->seleccion_modal = false;
            return false;
        }
        if (ocultar_botones)
            QMetaObject::invokeMethod(picker, "oculte_botones");
        const int resultado = ejecute_modal(picker);
        if (resultado != 1) {
            return false;
        }
        // Reached only when the picker answered 1; on a cancel the caller's cuenta keeps its old
        // value. An empty code counts as no choice.
        cuenta = tome(fdmcnt->cuenta_seleccionada);
        return !cuenta.isEmpty();
    }
};

Tfdmcnt::Tfdmcnt(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("fdmcnt"));
    if (!fdmcnt)
        fdmcnt = this;
    static const char *const nombres[] = {"Enero",     "Febrero", "Marzo",     "Abril",     "Mayo",
                                          "Junio",     "Julio",   "Agosto",    "Septiembre", "Octubre",
                                          "Noviembre", "Diciembre", "Ajustes", "Cierre"};
    // Names sit in slots 1 to 14 while periodo_contable starts at 0, so a period's name is at
    // periodo_contable + 1: period 0 is "Enero" in slot 1 and period 12 is "Ajustes" in slot 13.
    for (int i = 0; i < 14; ++i)
        meses_contables[i + 1] = QString::fromUtf8(nombres[i]);
    if (fdm)
        fdm->ConfigurarProviders(this);
    // A second instance installs nothing, so the hooks keep pointing at the one that fdmcnt names.
    if (fdmcnt == this) {
        validador_ = std::make_unique<CuentasDelGrid>();
        instale_validador_cuentas(validador_.get());
        // The customers' lent assets take and hand the asset through here.
        instale_ranura_activo(&activo_seleccionado);
        // The shell's screens take the cost-centre picker's choice through here.
        instale_toma_centro([](CentroElegido &c) {
            // The project decides whether there is a choice at all. When there is one, its three
            // parts are taken together, so a centre is not paired with the project of another
            // choice.
            if (!fdmcnt || fdmcnt->proyecto_seleccionado.isEmpty())
                return false;
            c = {tome(fdmcnt->proyecto_seleccionado), tome(fdmcnt->centro_seleccionado), tome(fdmcnt->subcentro_seleccionado)};
            return true;
        });
    }
}

Tfdmcnt::~Tfdmcnt()
{
    // Each hook is withdrawn only if it still holds this object's pointer, so one installed by
    // somebody else meanwhile stays. This has to happen before the members go, as validador_ is
    // deleted with them.
    if (validador_ && validador_cuentas() == validador_.get()) {
        instale_validador_cuentas(nullptr);
        instale_toma_centro({});
    }
    if (ranura_activo() == &activo_seleccionado)
        instale_ranura_activo(nullptr);
    if (fdmcnt == this)
        fdmcnt = nullptr;
}

// --- accounts ----------------------------------------------------------------------------------

int Tfdmcnt::error_cuenta(const QString &cuenta, bool niif)
{
    return fdm->Velquor.selectValue(QString::fromLatin1(mensajes(niif).procedimiento), {cuenta}).toInt();
}

bool Tfdmcnt::abra_nueva_cuenta(const QString &clase, const QString &codigo)
{
    if (!RegistroPantallas::instancia().existe(clase))
        return false;
    // The new-account screen gets its code through this field, so it is filled before the opening
    // and emptied if the screen does not open; otherwise the code would look like a pick.
    cuenta_seleccionada = codigo;
    if (!abra_pantalla(clase)) {
        cuenta_seleccionada.clear();
        return false;
    }
    return true;
}

bool Tfdmcnt::valide_cuenta(const QString &cuenta) { return valide_cuenta_libro(cuenta, false); }

bool Tfdmcnt::valide_cuenta_niif(const QString &cuenta) { return valide_cuenta_libro(cuenta, true); }

// The check of an account of either book, with that book's messages.
bool Tfdmcnt::valide_cuenta_libro(const QString &cuenta, bool niif)
{
    try {
        const MensajesCuenta &m = mensajes(niif);
        // The number is the procedure's answer. For 1 the user may create the account, and the
        // result is then that of opening the screen; 2, 3 and 4 show their message and refuse.
        switch (error_cuenta(cuenta, niif)) {
        case 0: return true;
        case 1:
            // Without the new-account screen in the program the code cannot be created: it is refused.
            if (ui::dialogs().question(m.crear) != ui::Answer::Yes)
                return false;
            return abra_nueva_cuenta(QString::fromLatin1(m.pantalla_nueva), cuenta);
        case 2: ui::dialogs().information(m.incompleta); return false;
        case 3: ui::dialogs().information(m.nivel); return false;
        case 4: ui::dialogs().information(m.auxiliares); return false;
        // An answer outside 0 to 4 is refused without a message.
        default: return false;
        }
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return false;
    }
}

void Tfdmcnt::nom_cuenta(const QString &cuenta, QString &nombre)
{
    // Cleared first, so an unknown account, an inactive one and a failed query all leave the name
    // empty. Only the inactive one gets its own message here.
    nombre.clear();
    try {
        const db::Row r = fdm->Velquor.selectOne(
            QStringLiteral("select CUEN_NOM, CUEN_ACTIVA from CUENTAS where CUEN_COD = ?"), {cuenta});
        if (r.isEmpty())
            return;
        if (r.text(1) == QLatin1String("N")) {
            ui::dialogs().information(QStringLiteral("La cuenta ") + cuenta + QStringLiteral(" está inactiva."));
            return;
        }
        nombre = r.text(0);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
}

void Tfdmcnt::nom_cuenta_niif(const QString &cuenta, QString &nombre)
{
    nombre.clear();
    try {
        const db::Row r = fdm->Velquor.selectOne(
            QStringLiteral("select CUEN_NOM, CUEN_ACTIVA from CUENTAS_NIIF where CUEN_COD = ?"), {cuenta});
        // Same rules as nom_cuenta(), read from the NIIF chart: the two books keep separate rows,
        // so an account can be active in one and inactive in the other.
        if (r.isEmpty())
            return;
        if (r.text(1) == QLatin1String("N")) {
            ui::dialogs().information(QStringLiteral("La cuenta NIIF ") + cuenta + QStringLiteral(" está inactiva."));
            return;
        }
        nombre = r.text(0);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
}

void Tfdmcnt::padre(const QString &cuenta, QString &resultado)
{
    resultado.clear();
    try {
        resultado = fdm->Velquor.selectValue(QStringLiteral("select PADRE from PADRE(?)"), {cuenta}).toString().trimmed();
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
}

db::Decimal Tfdmcnt::saldo_cuenta(const QString &cuenta, const QDate &fecha)
{
    try {
        const QVariant v = fdm->Velquor.selectValue(QStringLiteral("select SALDO from SALDO_CUENTA(?, ?)"), {cuenta, fecha});
        // A null answer does not convert and falls through to the default Decimal at the end, as
        // does an error once it has been reported.
        if (v.canConvert<db::Decimal>())
            return v.value<db::Decimal>();
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    return db::Decimal();
}

// --- cost centres and assets -------------------------------------------------------------------

bool Tfdmcnt::valide_centro(const QString &proyecto, const QString &centro, const QString &subcentro)
{
    try {
        const QString ok = fdm->Velquor.selectValue(QStringLiteral("select OK from EXISTE_CENTRO(?, ?, ?)"),
                                                    {proyecto, centro, subcentro}).toString();
        if (ok == QLatin1String("S"))
            return true;
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        // Leaves at once, so that a database failure is not followed by the message that the
        // centre is inactive or missing.
        return false;
    }
    ui::dialogs().information(QStringLiteral("Proyecto-Centro-subcentro Inactivo o no encontrado."));
    return false;
}

void Tfdmcnt::nom_proyecto(const QString &proyecto, QString &nombre)
{
    nombre.clear();
    try {
        // An unknown code gives a null value, which becomes an empty name with no message;
        // nom_centro() and nom_subcentro() work the same way.
        nombre = fdm->Velquor.selectValue(QStringLiteral("select PROY_NOM from PROYECTOS where PROY_COD = ?"), {proyecto}).toString();
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
}

void Tfdmcnt::nom_centro(const QString &proyecto, const QString &centro, QString &nombre)
{
    nombre.clear();
    try {
        nombre = fdm->Velquor.selectValue(QStringLiteral("select CENT_NOM from CENTROS where PROY_COD = ? and CENT_COD = ?"),
                                          {proyecto, centro}).toString();
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
}

void Tfdmcnt::nom_subcentro(const QString &proyecto, const QString &centro, const QString &subcentro, QString &nombre)
{
    nombre.clear();
    try {
        // The search uses the full path of three codes, since a subcentre is identified within its
        // centre and project.
        nombre = fdm->Velquor.selectValue(
            QStringLiteral("select SUBC_NOM from SUBCENTROS where PROY_COD = ? and CENT_COD = ? and SUBC_COD = ?"),
            {proyecto, centro, subcentro}).toString();
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
}

void Tfdmcnt::desc_activo(const QString &activo, QString &descripcion)
{
    descripcion.clear();
    if (activo.trimmed().isEmpty())
        return;
    try {
        // The fixed assets register lives in the same database once its tables exist.
        if (fdm->Velquor.selectValue(QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = 'ACTIVOS_FIJOS'"))
                .toInt() == 0)
            return;
        descripcion = fdm->Velquor.selectValue(QStringLiteral("select ACFJ_DESC from ACTIVOS_FIJOS where ACFJ_COD = ?"),
                                               {activo}).toString();
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
}

// --- the working period ------------------------------------------------------------------------

void Tfdmcnt::pite()
{
    ++pitidos_;
    QApplication::beep();
}

QString Tfdmcnt::ultimo_dia() const
{
    // From the zero-based period to the month number. Period 12 becomes 13, the adjustment period,
    // which is given 31 days; anything outside 1 to 13 gives an empty text.
    const int p = periodo_contable + 1;
    switch (p) {
    case 2: {
        // Only February needs the year as a number, so an invalid year throws here and goes
        // unnoticed in the other months. Period 1 of 2024 gives "29" and of 2023 gives "28".
        bool ok = false;
        const int ano = ano_contable.trimmed().toInt(&ok);
        if (!ok)
            throw std::invalid_argument(QStringLiteral("'%1' no es un año válido.").arg(ano_contable).toStdString());
        return QDate::isLeapYear(ano) ? QStringLiteral("29") : QStringLiteral("28");
    }
    case 4: case 6: case 9: case 11: return QStringLiteral("30");
    case 1: case 3: case 5: case 7: case 8: case 10: case 12: case 13: return QStringLiteral("31");
    default: return QString();
    }
}

void Tfdmcnt::compone_fecha(int dia, QString &fecha)
{
    const int p = periodo_contable + 1;
    QString resultado = ano_contable + (p < 10 ? QStringLiteral("0") : QString()) + QString::number(p);
    const QString ultimo = ultimo_dia();
    // A day past the month's end is cut back to the last day with a beep: year 2023, period 1 and
    // day 30 give "20230228", while day 5 gives "20230205". In period 12 the month is written as
    // 13, so the result is not a calendar date and must not be parsed as one.
    if (!ultimo.isEmpty() && ultimo.toInt() < dia) {
        pite();
        resultado += ultimo;
    } else {
        resultado += (dia < 10 ? QStringLiteral("0") : QString()) + QString::number(dia);
    }
    // Assigned at the very end, so if ultimo_dia() throws, the caller's text is unchanged.
    fecha = resultado;
}

void Tfdmcnt::compone_fecha_admin(int dia, QString &fecha)
{
    QString compacta;
    compone_fecha(dia, compacta);
    // The cuts follow the length of the year's text: "20230228" with a year of 4 characters
    // becomes "2023/02/28".
    const int largoAno = ano_contable.size();
    fecha = compacta.left(largoAno) + u'/' + compacta.mid(largoAno, 2) + u'/' + compacta.mid(largoAno + 2);
}

int Tfdmcnt::ano_inicio()
{
    int ano = 0;
    if (!entero_configuracion(QStringLiteral("CONTABILIDAD"), QStringLiteral("GENERAL"), QString::fromUtf8("AÑO DE INICIO"), ano))
        throw std::invalid_argument("El año de inicio de la contabilidad no es un número.");
    // A start year that is missing or not a number throws instead of giving 0, which mes_menos()
    // would take as a limit that is never reached.
    return ano;
}

int Tfdmcnt::mes_inicio()
{
    int mes = 0;
    if (!entero_configuracion(QStringLiteral("CONTABILIDAD"), QStringLiteral("GENERAL"), QStringLiteral("MES DE INICIO"), mes))
        throw std::invalid_argument("El mes de inicio de la contabilidad no es un número.");
    // The setting counts months from 1 and periodo_contable from 0, so a configured 3 answers 2.
    return mes - 1;
}

void Tfdmcnt::guarde_periodo()
{
    fdm->Velquor.execute(QStringLiteral("execute procedure GRABE_PERIODO_USUARIO ?, ?"), {ano_contable, periodo_contable});
}

void Tfdmcnt::mes_mas()
{
    try {
        bool ok = false;
        const int ano = ano_contable.trimmed().toInt(&ok);
        if (!ok)
            throw std::invalid_argument("El año contable de trabajo no es un número.");
        // After December (11) comes period 12, the adjustments, and only then the next year: 2023
        // goes from 11 to 12 and then to period 0 of 2024.
        if (periodo_contable > 11) {
            periodo_contable = 0;
            ano_contable = QString::number(ano + 1);
        } else {
            ++periodo_contable;
        }
        guarde_periodo();
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
}

void Tfdmcnt::mes_menos()
{
    try {
        bool ok = false;
        const int ano = ano_contable.trimmed().toInt(&ok);
        if (!ok)
            throw std::invalid_argument("El año contable de trabajo no es un número.");
        // Past the start year the step back is free and crosses into period 12 of the year before.
        // In the start year it stops at the start month: with a start of March 2020, period 0 of
        // 2021 goes to period 12 of 2020, but period 2 of 2020 only beeps and saves nothing.
        if (ano > ano_inicio()) {
            if (periodo_contable > 0) {
                --periodo_contable;
            } else {
                periodo_contable = 12;
                ano_contable = QString::number(ano - 1);
            }
        } else if (periodo_contable > mes_inicio()) {
            --periodo_contable;
        } else {
            pite();
            return;
        }
        guarde_periodo();
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
}

void Tfdmcnt::cargue_periodo_usuario()
{
    try {
        const db::Row r = fdm->Velquor.selectOne(QStringLiteral("select USER_ANOCNT, USER_PERCNT from USUARIO where USER_COD = ?"),
                                                 {fdm->usuario_actual});
        if (r.isEmpty())
            return;
        const QString ano = r.text(0).trimmed();
        if (!ano.isEmpty())
            ano_contable = ano;
        const QVariant periodo = r.value(1);
        // Year and period are checked separately, and a bad one leaves the current value in place.
        // Null is tested first because toInt() would turn it into 0, which is January.
        if (!periodo.isNull() && periodo.toInt() >= 0 && periodo.toInt() <= 12)
            periodo_contable = periodo.toInt();
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
}

// --- vouchers ----------------------------------------------------------------------------------

bool Tfdmcnt::existe_ComContable(const QString &tipo, const QString &prefijo, const QString &numero)
{
    if (numero.isEmpty())
        return false;
    // The search uses the completed form of the number, so a short number typed by the user can
    // match the stored one.
    const QString completo = Tfdm::complete_numero(numero);
    const QVariant consec = fdm->Velquor.selectValue(
        QStringLiteral("select ENCO_CONSEC from COMPROBANTE_ENCABEZADO where TICO_COD = ? and PRCO_PREF = ? and ENCO_NUMERO = ?"),
        {tipo, prefijo, completo});
    // Besides the answer, the voucher's id is left here, or an empty text when none was found. An
    // empty number returns earlier and does not touch it.
    id_comprobante = consec.isNull() ? QString() : consec.toString();
    return !consec.isNull();
}

// Answers whether the screen may go on with the number in the field. True with id_comprobante
// empty means a free number; true with an id means that the user wants to consult the existing
// voucher. An empty field is accepted without a query.
bool Tfdmcnt::valide_NumComConta(const QString &tipo, const QString &prefijo, const QString &propuesto, QLineEdit *campo)
{
    if (!campo || campo->text().isEmpty())
        return true;
    try {
        id_comprobante.clear();
        const QString numero = campo->text();
        if (!existe_ComContable(tipo, prefijo, numero))
            return true;
        // A number that differs from the proposed one was typed by the user, so it is not
        // replaced; the user can only consult that voucher or be refused.
        if (numero != propuesto) {
            if (ui::dialogs().question(QStringLiteral("Comprobante ") + numero + QStringLiteral(" previamente registrado. Consultar?"))
                == ui::Answer::Yes)
                return true;
            id_comprobante.clear();
            return false;
        }
        // The automatic number is taken: the series moves past the numbers in use.
        bool ok = false;
        qint64 n = numero.toLongLong(&ok);
        if (!ok)
            return false;
        QString siguiente;
        do {
            ++n;
            if (n > 99999999)
                return false;
            siguiente = Tfdm::complete_numero(QString::number(n));
            // The series is written at each step, so it ends on the number placed in the field.
            // With 12 taken and 13 also in use, PREF_NUMERO is set to 13 and then to 14, and the
            // field shows 14. Past 99999999 the method gives up and answers false.
            fdm->Velquor.execute(QStringLiteral("update PREFIJOS_CONTA set PREF_NUMERO = ? where TICO_COD = ? and PRCO_PREF = ?"),
                                 {siguiente, tipo, prefijo});
        } while (existe_ComContable(tipo, prefijo, siguiente));
        campo->setText(siguiente);
        return true;
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return false;
    }
}

// --- the NIIF book -----------------------------------------------------------------------------

QString Tfdmcnt::lea_ano_apertura_niif(db::Transaction &tr, int &ano)
{
    // Returns the error text instead of showing it, and an empty text when all is well, so it can
    // run inside a caller's transaction without opening a dialog there.
    const QString propiedad = QString::fromUtf8("AÑO BALANCE DE APERTURA NIIF");
    ano = 0;
    db::Statement s(tr, QStringLiteral("select coalesce(CONF_VALOR, '') from CONFIGURACION_PROGRAMA where "
                                       "CONF_MODULO = 'CONTABILIDAD' and CONF_CATEGORIA = 'GENERAL' and CONF_PROPIEDAD = ?"));
    s.bindAll({propiedad});
    s.execute();
    if (!s.fetch())
        return kSinConfiguracion + propiedad;
    const QString texto = s.value(0).toString().trimmed();
    s.closeCursor();
    bool ok = false;
    ano = texto.toInt(&ok);
    // The year must be exactly 4 characters and 1900 or later: "2015" passes, while "215", "1899"
    // and "02015" are refused. A null setting was read as empty and is refused too; ano is 0 in
    // each of these cases.
    if (!ok || texto.size() != 4 || ano < 1900) {
        ano = 0;
        return QStringLiteral("La configuración ") + propiedad + QStringLiteral(" no es un año válido: \"") + texto +
               QStringLiteral("\".");
    }
    return {};
}

bool Tfdmcnt::ano_apertura_niif(int &ano)
{
    QString error;
    try {
        db::Transaction tr(fdm->Velquor, db::Transaction::ReadOnly);
        error = lea_ano_apertura_niif(tr, ano);
        tr.commit();
    } catch (const std::exception &e) {
        ano = 0;
        fdm->ENoManejada(e);
        return false;
    }
    // Shown after the transaction has ended, so it is not held open while the message waits for
    // the user.
    if (!error.isEmpty()) {
        ui::dialogs().error(error);
        return false;
    }
    return true;
}
