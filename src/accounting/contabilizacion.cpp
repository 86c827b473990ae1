#include "accounting/contabilizacion.h"

#include "accounting/dmcnt.h"
#include "accounting/preginterfaz.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/db/retry.h"
#include "platform/ui/dialogs.h"
#include "receivables/dmcar.h"
#include "receivables/dmcja.h"
#include "shell/apertura.h"
#include "shell/dm.h"
#include "shell/pantallas.h"
#include "shell/principal.h"

#include <QPointer>
#include <QRegularExpression>

namespace {

// Attempts of a posting's transaction that meets another user's writing of the same rows.
constexpr int kIntentosConflicto = 8;

// Procedure names come from the posting members' constants; anything else is refused before it
// reaches SQL.
bool nombre_valido(const char *nombre)
{
    static const QRegularExpression forma(QStringLiteral("^[A-Z][A-Z0-9_]{0,50}$"));
    return nombre && forma.match(QString::fromLatin1(nombre)).hasMatch();
}

// "Se presentaron los siguientes errores en la contabilización: " and each error row "code:text ".
QString mensaje_errores(db::Transaction &tr, int tipoErrores, int id)
{
    QString mensaje = QStringLiteral("Se presentaron los siguientes errores en la contabilización: ");
    db::Statement errores(tr, QStringLiteral("select ERRO_CODIGO, ERRO_CADENA from ERRORES where ERRO_TIPODOC = ? and "
                                             "ERRO_IDDOC = ? order by ERRO_ID"));
    errores.bindAll({tipoErrores, id});
    errores.execute();
    while (errores.fetch())
        mensaje += errores.row().text(0) + u':' + errores.row().text(1) + u' ';
    return mensaje;
}

struct Resultado {
    bool fila = false;
    int error = 0;
    QString ver;
    int idc = 0;
};

Resultado lea_resultado(db::Transaction &tr, const QString &sql, const QVariantList &valores)
{
    db::Statement s(tr, sql);
    s.bindAll(valores);
    s.execute();
    Resultado r;
    if (s.fetch()) {
        r.fila = true;
        r.error = s.value(0).toInt();
        r.ver = s.value(1).toString().trimmed();
        r.idc = s.value(2).toInt();
        s.closeCursor();
    }
    return r;
}

// The posting whose voucher contabilice_documento wrote in its own transaction (0: none).
int g_completada = 0;

// Whether a posting whose VER is `ver` is reviewed before its voucher is written: it asks for the
// review and the program has the review screen.
bool muestra_revision(const QString &ver)
{
    return ver == QLatin1String("S") && RegistroPantallas::instancia().existe(QStringLiteral("Tfcontabiliza"));
}

void descarte(db::Transaction &tr, int idc)
{
    if (idc == 0)
        return;
    db::Statement s(tr, QStringLiteral("execute procedure DESCARTE_CONTABILIZACION ?"));
    s.bind(0, idc);
    s.execute();
}

struct TablaInterfaz {
    const char *tabla, *id, *nombre;
};

TablaInterfaz tabla_de(ModuloInterfaz modulo)
{
    switch (modulo) {
    case ModuloInterfaz::Inventario: return {"INTERFAZ_INVENTARIO", "ININ_ID", "ININ_NOMBRE"};
    case ModuloInterfaz::Ventas: return {"INTERFAZ_VENTAS", "INVE_ID", "INVE_NOMBRE"};
    case ModuloInterfaz::CxPagar: return {"INTERFAZ_CXPAGAR", "INCP_ID", "INCP_NOMBRE"};
    case ModuloInterfaz::Caja: return {"INTERFAZ_CAJA", "INCJ_ID", "INCJ_NOMBRE"};
    case ModuloInterfaz::Cartera: return {"INTERFAZ_CARTERA", "INCA_ID", "INCA_NOMBRE"};
    case ModuloInterfaz::Compras: return {"INTERFAZ_COMPRAS", "INCO_ID", "INCO_NOMBRE"};
    case ModuloInterfaz::Produccion: return {"INTERFAZ_PRODUCCION", "INPR_ID", "INPR_NOMBRE"};
    }
    return {"INTERFAZ_INVENTARIO", "ININ_ID", "ININ_NOMBRE"};
}

}  // namespace

int contabilice_documento(const DocumentoContable &documento, int id, int interfaz, const QDate &fecha,
                          const QString &documento_nombre)
{
    fdm->mostrar_contabilizacion = false;
    if (!nombre_valido(documento.procedimiento))
        return 0;
    // The NIIF opening year is checked before anything is posted, in the posting's transaction: a
    // document is posted to both books or to none.
    if (documento.niif && !fdmcnt)
        return 0;
    int anoNiif = 0;
    QString sinAno;

    const QString local = QString::fromLatin1(documento.procedimiento);
    QString mensaje;
    QString ver;
    int idc = 0;
    int completada = 0;
    g_completada = 0;
    try {
        // Both books in one transaction; a conflict with another user's writing of the same rows runs
        // it again from the start.
        const bool fila = db::retryOnConflict(fdm->Velquor, [&](db::Transaction &tr) {
            mensaje.clear();
            ver.clear();
            idc = 0;
            if (documento.niif) {
                sinAno = Tfdmcnt::lea_ano_apertura_niif(tr, anoNiif);
                if (!sinAno.isEmpty())
                    return false;
            }
            const Resultado r = lea_resultado(tr, QStringLiteral("select * from ") + local + QStringLiteral("(?, ?)"), {id, interfaz});
            if (!r.fila)
                return false;
            idc = r.idc;
            ver = r.ver;
            if (r.error > 0) {
                mensaje = mensaje_errores(tr, documento.tipo, id);
                descarte(tr, idc);
                idc = 0;
            } else if (documento.niif && idc != 0 && fecha.isValid() && fecha.year() >= anoNiif) {
                const QString niif = documento.procedimiento_niif ? QString::fromLatin1(documento.procedimiento_niif)
                                                                  : local + QStringLiteral("_NIIF");
                const Resultado n = lea_resultado(tr, QStringLiteral("select * from ") + niif + QStringLiteral("(?, ?, ?)"),
                                                  {id, interfaz, idc});
                ver = n.fila ? n.ver : QString();
                if (n.fila && n.error > 0) {
                    // The local posting goes with the failed NIIF one: never one book alone.
                    mensaje = mensaje_errores(tr, 1000 + documento.tipo, id);
                    descarte(tr, idc);
                    idc = 0;
                }
            }
            // Without a review to show, nothing comes between the posting and its voucher: the voucher
            // is written in the same transaction (one commit fewer, and a program stopped after the
            // posting leaves the document posted), and contabilice_pendiente, which every caller runs
            // next, finds it done.
            completada = 0;
            if (idc != 0 && !muestra_revision(ver)) {
                db::Statement v(tr, QStringLiteral("execute procedure CONTABILIZA_PENDIENTE ?"));
                v.bind(0, idc);
                v.execute();
                completada = idc;
            }
            return true;
        }, kIntentosConflicto);
        if (!fila) {
            if (!sinAno.isEmpty())
                ui::dialogs().error(documento_nombre.isEmpty() ? sinAno : documento_nombre + QStringLiteral(": ") + sinAno);
            return 0;
        }
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return 0;
    }
    if (!mensaje.isEmpty()) {
        ui::dialogs().information(documento_nombre.isEmpty() ? mensaje : documento_nombre + QStringLiteral(": ") + mensaje);
        return 0;
    }
    fdm->mostrar_contabilizacion = ver == QLatin1String("S");
    g_completada = completada;
    return idc;
}

void revise_contabilizacion(int tipo, int id, int idc)
{
    if (idc == 0)
        return;
    if (fdm->mostrar_contabilizacion && muestra_revision(QStringLiteral("S"))) {
        fdm->tipo_documento_contabilizar = tipo;
        fdm->id_documento_contabilizar = id;
        ejecute_modal(RegistroPantallas::instancia().crear(QStringLiteral("Tfcontabiliza"), nullptr));
    }
}

void contabilice_pendiente(int idc)
{
    if (idc == 0)
        return;
    // Its voucher was written with the posting itself.
    if (idc == g_completada) {
        g_completada = 0;
        return;
    }
    try {
        // The voucher's number is taken under the lock of its prefix's row (PREFIJOS_CONTA): a user
        // posting on the same prefix at the same moment makes this one wait and then conflict, and
        // it is written again once that one committed.
        db::retryOnConflict(fdm->Velquor, [idc](db::Transaction &tr) {
            db::Statement s(tr, QStringLiteral("execute procedure CONTABILIZA_PENDIENTE ?"));
            s.bind(0, idc);
            s.execute();
        }, kIntentosConflicto);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
}

void complete_contabilizacion(int tipo, int id, int idc)
{
    revise_contabilizacion(tipo, id, idc);
    contabilice_pendiente(idc);
}

int abre_interfaz(QObject *modulo, ModuloInterfaz tabla, int tipo, const QString &prefijo, bool elegir)
{
    auto *interfaces = modulo ? modulo->findChild<db::ClientDataSet *>(QStringLiteral("CInterfaces"), Qt::FindDirectChildrenOnly)
                              : nullptr;
    if (!interfaces) {
        interfaces = new db::ClientDataSet(fdm->Velquor, QStringLiteral("CInterfaces"), modulo);
        interfaces->setObjectName(QStringLiteral("CInterfaces"));
        interfaces->setReadOnly(true);
        interfaces->addField(QStringLiteral("ID"), db::FieldType::Integer);
        interfaces->addField(QStringLiteral("NOMBRE"), db::FieldType::Text, 60);
        fdm->ConfigurarDataSet(*interfaces);
    }
    const TablaInterfaz t = tabla_de(tabla);
    interfaces->close();
    interfaces->setCommandText(QStringLiteral("select %1 ID, %2 NOMBRE from %3 where TIDO_COD = :TIPO and PREF_PRE = :PREF order by %1")
                                   .arg(QLatin1String(t.id), QLatin1String(t.nombre), QLatin1String(t.tabla)));
    interfaces->setParam(QStringLiteral("TIPO"), tipo);
    interfaces->setParam(QStringLiteral("PREF"), prefijo);
    if (!interfaces->open()) {
        interfaces->close();
        return 0;
    }
    int resultado = 0;
    bool elegida = false;
    if (interfaces->isEmpty()) {
        ui::dialogs().warning(QStringLiteral("No se han definido interfaces para el documento. No podrá grabar hasta no definirla."));
    } else if (!elegir) {
        resultado = 0;
    } else if (interfaces->recordCount() == 1) {
        resultado = interfaces->value(QStringLiteral("ID")).toInt();
        elegida = true;
    } else {
        QWidget *padre = fprincipal;
        QPointer<Tfpreginterfaz> dialogo = ui::DialogBase::create<Tfpreginterfaz>(padre);
        dialogo->asigne_interfaces(interfaces);
        interfaces->first();
        const int respuesta = dialogo->exec();
        if (respuesta == 1 && !interfaces->isEmpty()) {
            resultado = interfaces->value(QStringLiteral("ID")).toInt();
            elegida = true;
        }
        delete dialogo.data();
    }
    interfaces->close();
    if (elegida && resultado == 0 && tabla == ModuloInterfaz::Compras)
        ui::dialogs().warning(QStringLiteral("La interfaz contable para este documento es incorrecta (ID=0)."));
    return resultado;
}

void instale_contabilidad_caja()
{
    Tfdmcja::contabilidad.contabilice = [](int tipo, const char *procedimiento, int id, int interfaz, const QDate &fecha) {
        return contabilice_documento(DocumentoContable{tipo, procedimiento, true, nullptr}, id, interfaz, fecha);
    };
    Tfdmcja::contabilidad.abre_interfaz = [](QObject *modulo, int tipo, const QString &prefijo, bool elegir) {
        return abre_interfaz(modulo, ModuloInterfaz::Caja, tipo, prefijo, elegir);
    };
    Tfdmcar::contabilidad.contabilice = Tfdmcja::contabilidad.contabilice;
    Tfdmcar::contabilidad.abre_interfaz = [](QObject *modulo, int tipo, const QString &prefijo, bool elegir) {
        return abre_interfaz(modulo, ModuloInterfaz::Cartera, tipo, prefijo, elegir);
    };
}
