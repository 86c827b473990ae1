// What the save of a stock exit adds to the document family's steps: its checks at F2 (a line left
// without quantity, the stock of every item and warehouse in one statement), the stock check again
// inside the write, and, once the exit is stored, the entry written into another company of the group
// ("Replicar como entrada ") before the family's copy to the stock company.

#include "stock/salida.h"

#include "documents/grabacion.h"
#include "items/dmart.h"
#include "items/errreplica.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dialogs.h"
#include "shell/dm.h"
#include "shell/replicador.h"
#include "stock/entrada.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace salidas {

namespace {

const QString kConceptoEntrada = QStringLiteral("SL No.");
const QString kYaEncontrada = QStringLiteral("Ya se encontró la entrada.");

TReplicador replicador()
{
    TReplicador rep(fdm->Velquor, fdm->ConReplica);
    rep.usuario_programa = fdm->usuario_actual;
    return rep;
}

// A number typed short is completed as the entry screen completes its own (empty: none typed).
QString numero_completo(const QString &numero)
{
    const QString n = numero.trimmed();
    return n.isEmpty() ? n : Tfdm::complete_numero(n);
}

// The stored exit as the entry elsewhere needs it.
struct SalidaGuardada {
    bool existe = false;
    QString prefijo, numero, concepto, imptos, tercero, nit, usuario, obs;
    QDate fecha;
    bool anulada = false;
    QString compania, base, prefijo_entrada, numero_entrada, bodega_entrada;
    qint64 id_entrada = 0;
    QList<db::Row> lineas;
    QString referencia() const { return prefijo + numero; }
    // "SL No." + prefix + number + "-": how the entry's concept starts.
    QString inicio_concepto() const { return kConceptoEntrada + referencia() + u'-'; }
};

SalidaGuardada lea_salida(qint64 id, bool con_lineas)
{
    SalidaGuardada s;
    const QList<db::Row> cab = fdm->Velquor.select(
        QStringLiteral("select PREF_PRE, SALI_NUMERO, SALI_FECHA, SALI_CONC, SALI_IMPTOS, SALI_NOMTERC, TERC_NIT, SALI_USUARIO, "
                       "SALI_OBS, SALI_ANULADO, SALI_ENTCIA, SALI_ENTBASE, SALI_ENTPREF, SALI_ENTNUMERO, SALI_ENTBODE, "
                       "SALI_ENTID from SALIDAS where SALI_ID = ? and SALI_ID > 0"),
        {id});
    if (cab.isEmpty())
        return s;
    const db::Row &c = cab.first();
    s.existe = true;
    s.prefijo = c.text(0).trimmed();
    s.numero = c.text(1).trimmed();
    s.fecha = c.value(2).toDate();
    s.concepto = c.text(3);
    s.imptos = c.text(4);
    s.tercero = c.text(5);
    s.nit = c.text(6);
    s.usuario = c.text(7);
    s.obs = c.text(8);
    s.anulada = c.text(9) == QLatin1String("S");
    s.compania = c.text(10).trimmed();
    s.base = c.text(11).trimmed();
    s.prefijo_entrada = c.text(12).trimmed();
    s.numero_entrada = c.text(13).trimmed();
    s.bodega_entrada = c.text(14).trimmed();
    s.id_entrada = c.value(15).toLongLong();
    if (con_lineas)
        s.lineas = fdm->Velquor.select(
            QStringLiteral("select d.SADE_ITEM, d.ARTI_COD, d.SADE_CANT, d.SADE_UNIDAD, d.SADE_COSTO, d.SADE_LOTE, d.SADE_FACTOR, "
                           "d.SADE_DESC, d.SADE_OBS, d.SADE_IVAPORC, d.SADE_IVAMONTO, d.SADE_CONSUMO, d.SADE_CODBAR, "
                           "d.SADE_TOTAL, (select L.LOTE_VENCE from LOTES L where L.ARTI_COD = d.ARTI_COD and "
                           "L.LOTE_NRO = d.SADE_LOTE) from SALIDAS_DETALLE d where d.SALI_ID = ? and d.SADE_ANULADO = 'N' "
                           "order by d.SADE_ITEM"),
            {id});
    return s;
}

// The entry already in the target: its id when found, 0 otherwise.
qint64 busque_entrada(db::Transaction &tr, const SalidaGuardada &s)
{
    if (s.id_entrada > 0) {
        db::Statement q(tr, QStringLiteral("select ENTR_ID from ENTRADAS where ENTR_ID = ? and ENTR_REFER = ?"));
        q.bindAll({s.id_entrada, s.referencia()});
        q.execute();
        if (q.fetch())
            return q.value(0).toLongLong();
    }
    db::Statement q(tr, QStringLiteral("select first 1 ENTR_ID from ENTRADAS where ENTR_REFER = ? and ENTR_CONC starting with ? "
                                       "and ENTR_FECHA = ? order by ENTR_ID"));
    q.bindAll({s.referencia(), s.inicio_concepto(), s.fecha});
    q.execute();
    if (q.fetch())
        return q.value(0).toLongLong();
    return 0;
}

}  // namespace

EnvioEntrada escriba_entrada_en_otra(qint64 id_salida, TReplicador::Resultado &r, const QString &base_cola)
{
    SalidaGuardada s;
    try {
        s = lea_salida(id_salida, true);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return EnvioEntrada::Fallo;
    }
    if (!s.existe || s.compania.isEmpty() || s.prefijo_entrada.isEmpty() || s.bodega_entrada.isEmpty())
        return EnvioEntrada::Nada;
    const QString base = s.base.isEmpty() ? base_cola : s.base;
    TReplicador rep = replicador();
    if (!rep.conecte_replica({base, base, TReplicador::Credencial::Replicacion}, r))
        return EnvioEntrada::SinConexion;

    qint64 encontrada = 0, nueva = 0;
    QString numero;
    TReplicador::Copia copia;
    copia << [&](db::Transaction &tr) {
        encontrada = busque_entrada(tr, s);
        if (encontrada > 0)
            return;
        db::Statement sp(tr, QStringLiteral("execute procedure CAMBIE_ID_ENTRADA"));
        sp.execute();
        nueva = sp.value(QStringLiteral("ID")).toLongLong();
        // An automatic prefix there gives its number now, under its lock: the one shown when the
        // clerk pressed "Continuar" may have been taken meanwhile.
        db::Statement pa(tr, QStringLiteral("select PREF_AUTO from PREFIJOS where TIDO_COD = 11 and PREF_PRE = ?"));
        pa.bindAll({s.prefijo_entrada});
        pa.execute();
        const bool automatico = pa.fetch() && pa.value(0).toString().trimmed() == QLatin1String("S");
        pa.closeCursor();
        numero = automatico ? documentos::tome_numero(entradas::definicion(), tr, s.prefijo_entrada) : QString();
        if (numero.isEmpty())
            numero = numero_completo(s.numero_entrada);
        db::Statement cab(tr, QStringLiteral(
            "insert into ENTRADAS (ENTR_ID, TIDO_COD, PREF_PRE, BODE_COD, ENTR_NUMERO, ENTR_FECHA, ENTR_CONC, ENTR_REFER, "
            "ENTR_IMPTOS, ENTR_NOMTERC, ENTR_ANULADO, ENTR_TRANSMIT, ENTR_OBS, TERC_NIT, ENTR_USUARIO, NUMOK) "
            "values (?, 11, ?, ?, ?, ?, ?, ?, ?, ?, 'N', 'N', ?, ?, ?, 'N')"));
        cab.bindAll({nueva, s.prefijo_entrada, s.bodega_entrada, numero, s.fecha,
                     (s.inicio_concepto() + s.concepto).left(60), s.referencia(), s.imptos.isEmpty() ? QVariant() : QVariant(s.imptos),
                     s.tercero.isEmpty() ? QVariant() : QVariant(s.tercero), s.obs.isEmpty() ? QVariant() : QVariant(s.obs),
                     s.nit.isEmpty() ? QVariant() : QVariant(s.nit), s.usuario.isEmpty() ? QVariant() : QVariant(s.usuario)});
        cab.execute();
        db::Statement lin(tr, QStringLiteral(
            "insert into ENTRADAS_DETALLE (ENTR_ID, ENDE_ITEM, ARTI_COD, BODE_COD, ENDE_CANT, ENDE_UNIDAD, ENDE_COSTO, ENDE_LOTE, "
            "ENDE_FACTOR, ENDE_DESC, ENDE_OBS, ENDE_DTOPORC, ENDE_DTOMONTO, ENDE_IVAPORC, ENDE_IVAMONTO, ENDE_CONSUMO, "
            "ENDE_CODBAR, ENDE_TOTAL, ENDE_ANULADO, ENDE_TRANSMIT, LOTE_VENCE) "
            "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, ?, ?, ?, ?, ?, 'N', 'N', ?)"));
        for (const db::Row &l : s.lineas) {
            lin.bindAll({nueva, l.value(0), l.value(1), s.bodega_entrada, l.value(2), l.value(3), l.value(4), l.value(5),
                         l.value(6), l.value(7), l.value(8), l.value(9), l.value(10), l.value(11), l.value(12), l.value(13),
                         l.value(14)});
            lin.execute();
        }
    };
    const bool hecho = rep.ejecute(copia, r);
    fdm->ConReplica.close();
    if (!hecho)
        return EnvioEntrada::Fallo;
    const qint64 id = encontrada > 0 ? encontrada : nueva;
    try {
        if (encontrada > 0)
            fdm->Velquor.execute(QStringLiteral("update SALIDAS set SALI_ENTID = ? where SALI_ID = ?"), {id, id_salida});
        else
            fdm->Velquor.execute(QStringLiteral("update SALIDAS set SALI_ENTID = ?, SALI_ENTNUMERO = ? where SALI_ID = ?"),
                                 {id, numero, id_salida});
    } catch (const std::exception &e) {
        // The entry is there; a retry finds it by its reference and records it then.
        fdm->ENoManejada(e);
    }
    if (encontrada > 0) {
        r.mensajes << TReplicador::Mensaje{TReplicador::Mensaje::Tipo::Recordatorio, kYaEncontrada, {}};
        return EnvioEntrada::Encontrada;
    }
    r.replicadas << base;
    return EnvioEntrada::Escrita;
}

namespace {

// The annulment of the entry `s` wrote, in database `base`: the entry the write would find (by
// SALI_ENTID while it still carries the exit's reference, else by the reference and the concept the
// write gave it), once: annulled already, it stays as it is.
EnvioEntrada anule_entrada(const SalidaGuardada &s, const QString &base, TReplicador::Resultado &r)
{
    TReplicador rep = replicador();
    if (!rep.conecte_replica({base, base, TReplicador::Credencial::Replicacion}, r))
        return EnvioEntrada::SinConexion;
    TReplicador::Copia copia;
    copia << [&](db::Transaction &tr) {
        const qint64 id = busque_entrada(tr, s);
        if (id <= 0)
            return;
        db::Statement u(tr, QStringLiteral("update ENTRADAS set ENTR_ANULADO = 'S' where ENTR_ID = ? and ENTR_ANULADO = 'N'"));
        u.bindAll({id});
        u.execute();
    };
    const bool hecho = rep.ejecute(copia, r);
    fdm->ConReplica.close();
    if (!hecho)
        return EnvioEntrada::Fallo;
    r.replicadas << base;
    return EnvioEntrada::Escrita;
}

}  // namespace

EnvioEntrada anule_entrada_en_otra(qint64 id_salida, TReplicador::Resultado &r, const QString &base_cola)
{
    SalidaGuardada s;
    try {
        s = lea_salida(id_salida, false);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return EnvioEntrada::Fallo;
    }
    const QString base = s.base.isEmpty() ? base_cola : s.base;
    if (!s.existe || s.compania.isEmpty() || base.isEmpty())
        return EnvioEntrada::Nada;
    return anule_entrada(s, base, r);
}

TReplicador::Resultado anule_entrada_otra_compania(qint64 id_salida)
{
    TReplicador::Resultado r;
    SalidaGuardada s;
    try {
        s = lea_salida(id_salida, false);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return r;
    }
    if (!s.existe || s.compania.isEmpty() || s.base.isEmpty())
        return r;
    const EnvioEntrada e = anule_entrada(s, s.base, r);
    if (e != EnvioEntrada::SinConexion && e != EnvioEntrada::Fallo)
        return r;
    try {
        registre_cola_entrada(u'e', id_salida, s.referencia(), s.compania, s.base);
        r.pendientes << s.base;
    } catch (const std::exception &ex) {
        fdm->ENoManejada(ex);
    }
    return r;
}

void registre_cola_entrada(QChar letra, qint64 id_salida, const QString &referencia, const QString &compania,
                           const QString &base)
{
    // The row keeps the exit's id while that key is free; the queue keeps it apart from an entry's
    // own row (company "INV") under the same id, and the retry finds the exit by its prefix and number.
    replicador().registre_pendiente_id(int(id_salida), letra, referencia, compania, base);
}

void registre_reintento_entrada()
{
    registre_reintento_otra_compania([](QChar letra, int id, const QString &referencia, const QString &,
                                        const QString &base, TReplicador::Resultado &r) {
        // The row's id is the exit's when its prefix and number are the row's; else the exit is
        // looked for by them.
        qint64 id_salida = 0;
        try {
            const QList<db::Row> f = fdm->Velquor.select(
                QStringLiteral("select SALI_ID from SALIDAS where SALI_ID = ? and PREF_PRE || SALI_NUMERO = ?"), {id, referencia});
            if (!f.isEmpty())
                id_salida = f.first().value(0).toLongLong();
            else
                id_salida = fdm->Velquor
                                .selectValue(QStringLiteral("select max(SALI_ID) from SALIDAS where SALI_ID > 0 and "
                                                            "PREF_PRE || SALI_NUMERO = ?"),
                                             {referencia})
                                .toLongLong();
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
            return ReintentoOtraCompania::Fallo;
        }
        if (id_salida <= 0) {
            r.mensajes << TReplicador::Mensaje{TReplicador::Mensaje::Tipo::Recordatorio,
                                               QStringLiteral("No se encontró el documento ") + referencia, {}};
            return ReintentoOtraCompania::SinDocumento;
        }
        const EnvioEntrada e = letra.isLower() ? anule_entrada_en_otra(id_salida, r, base)
                                               : escriba_entrada_en_otra(id_salida, r, base);
        switch (e) {
        case EnvioEntrada::Escrita:
        case EnvioEntrada::Encontrada:
        case EnvioEntrada::Nada:
            return ReintentoOtraCompania::Hecho;
        case EnvioEntrada::SinConexion:
            return ReintentoOtraCompania::SinConexion;
        case EnvioEntrada::Fallo:
            break;
        }
        return ReintentoOtraCompania::Fallo;
    });
}

}  // namespace salidas

// === F2's checks ==================================================================================

// The checks every stock-out document makes (TPantallaSalidaStock: no lines, a line left without
// quantity, the stock of every item and warehouse in one statement), then, with an entry asked for
// elsewhere, its prefix, number and warehouse.
bool TFSalidas::verifique_lineas()
{
    if (!TPantallaSalidaStock::verifique_lineas())
        return false;
    if (replica_lista_) {
        const bool automatico = replica_prefijo_auto_.value(CbPrefijoReplica->currentText().trimmed());
        if (CbPrefijoReplica->currentText().trimmed().isEmpty() || CbBodegaReplica->currentData().toString().isEmpty() ||
            (!automatico && EdNumeroReplica->text().trimmed().isEmpty())) {
            ui::dialogs().information(QStringLiteral("Debe indicar el prefijo, el número y la bodega de la entrada en la otra compañía."));
            (CbPrefijoReplica->currentText().trimmed().isEmpty() ? static_cast<QWidget *>(CbPrefijoReplica)
                                                                 : CbBodegaReplica->currentData().toString().isEmpty()
                                                                       ? static_cast<QWidget *>(CbBodegaReplica)
                                                                       : EdNumeroReplica)
                ->setFocus();
            return false;
        }
    }
    return true;
}

// What the exit records of the entry asked for elsewhere goes with the exit's own write: the
// annulment and the retry screen find it there, whatever happens after the write.
void TFSalidas::antes_de_escribir()
{
    TPantallaSalidaStock::antes_de_escribir();
    const QStringList columnas = {QStringLiteral("SALI_ENTCIA"), QStringLiteral("SALI_ENTBASE"), QStringLiteral("SALI_ENTPREF"),
                                  QStringLiteral("SALI_ENTNUMERO"), QStringLiteral("SALI_ENTBODE"), QStringLiteral("SALI_ENTID")};
    if (CEncabezado->state() == db::ClientDataSet::Browse)
        CEncabezado->edit();
    if (!replica_lista_) {
        for (const QString &c : columnas)
            CEncabezado->setValue(c, QVariant());
        return;
    }
    const QString prefijo = CbPrefijoReplica->currentText().trimmed();
    CEncabezado->setValue(columnas[0], replica_compania_);
    CEncabezado->setValue(columnas[1], replica_base_);
    CEncabezado->setValue(columnas[2], prefijo);
    CEncabezado->setValue(columnas[3], salidas::numero_completo(EdNumeroReplica->text()));
    CEncabezado->setValue(columnas[4], CbBodegaReplica->currentData().toString());
    CEncabezado->setValue(columnas[5], 0);
}

// === after the write ==============================================================================

// The entry elsewhere first, then the family's copy to the stock company.
void TFSalidas::copie(int id)
{
    escriba_entrada_elegida(id);
    TPantallaSalidaStock::copie(id);
}

// The entry in the company chosen with "Continuar". Its queue row ("E", the exit's id, the company's
// code and database) is written before the attempt and removed once the entry is there: a company
// not reached, or refusing it, keeps the row for the retry screen, and the exit stays as stored.
void TFSalidas::escriba_entrada_elegida(int id)
{
    if (!replica_lista_)
        return;
    const QString referencia = prefijo() + numero();
    try {
        salidas::registre_cola_entrada(u'E', id, referencia, replica_compania_, replica_base_);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return;
    }
    TReplicador::Resultado r;
    const salidas::EnvioEntrada e = salidas::escriba_entrada_en_otra(id, r);
    if (e == salidas::EnvioEntrada::Escrita || e == salidas::EnvioEntrada::Encontrada) {
        try {
            fdm->Velquor.execute(QStringLiteral("delete from REPLICA_ARTICULO_ESTADO where RPAE_TIPO = 'E' and RPAE_CIA = ? "
                                                "and ARTI_COD = ?"),
                                 {replica_compania_, referencia});
        } catch (const std::exception &ex) {
            fdm->ENoManejada(ex);
        }
    }
    TReplicador::muestre(r);
}

// The next exit starts without a company reached: "Continuar" again for its entry.
void TFSalidas::siguiente()
{
    suelte_replica_entrada();
    TPantallaSalidaStock::siguiente();
}

// === "Replicar como entrada " =====================================================================

void TFSalidas::cree_replica_entrada()
{
    GbReplica = new QGroupBox(QStringLiteral("Replicar como entrada "), this);
    GbReplica->setObjectName(QStringLiteral("GroupBox1"));
    auto *g = new QGridLayout(GbReplica);
    CbServidor = new QComboBox(GbReplica);
    CbServidor->setObjectName(QStringLiteral("Server"));
    CbServidor->setMinimumWidth(260);
    CkGenerarEntrada = new QCheckBox(QStringLiteral("Generar entrada en otra compañía"), GbReplica);
    CkGenerarEntrada->setObjectName(QStringLiteral("CheckBox1"));
    BtContinuar = new QPushButton(QStringLiteral("Continuar"), GbReplica);
    BtContinuar->setObjectName(QStringLiteral("SpeedButton3"));
    BtContinuar->setEnabled(false);
    BtContinuar->setAutoDefault(false);
    CbPrefijoReplica = new QComboBox(GbReplica);
    CbPrefijoReplica->setObjectName(QStringLiteral("PrefRep"));
    EdNumeroReplica = new QLineEdit(GbReplica);
    EdNumeroReplica->setObjectName(QStringLiteral("Numrep"));
    EdNumeroReplica->setMaxLength(6);
    CbBodegaReplica = new QComboBox(GbReplica);
    CbBodegaReplica->setObjectName(QStringLiteral("BodRep"));
    g->addWidget(new QLabel(QStringLiteral("Servidor:"), GbReplica), 0, 0);
    g->addWidget(CbServidor, 0, 1, 1, 3);
    g->addWidget(CkGenerarEntrada, 0, 4);
    g->addWidget(BtContinuar, 0, 5);
    g->addWidget(new QLabel(QStringLiteral("Prefijo:"), GbReplica), 1, 0);
    g->addWidget(CbPrefijoReplica, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Número:"), GbReplica), 1, 2);
    g->addWidget(EdNumeroReplica, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Bodega:"), GbReplica), 1, 4);
    g->addWidget(CbBodegaReplica, 1, 5);
    GbReplica->hide();
    capa_principal()->insertWidget(3, GbReplica);
    suelte_replica_entrada();
    // Checking the box enables "Continuar"; unchecking it leaves the button as it is.
    connect(CkGenerarEntrada, &QCheckBox::toggled, this, [this](bool si) {
        if (si)
            BtContinuar->setEnabled(true);
    });
    connect(BtContinuar, &QPushButton::clicked, this, [this] { continue_replica(); });
    connect(CbPrefijoReplica, &QComboBox::currentIndexChanged, this, [this] { prefijo_replica_cambiado(); });
}

// The companies of the group, when the configuration asks for the box.
void TFSalidas::prepare_replica_entrada()
{
    if (!GbReplica || !replicar_entrada_)
        return;
    CbServidor->clear();
    const QString sep = TReplicador(fdm->Velquor, fdm->ConReplica).separador;
    try {
        for (const db::Row &r : fdm->Velquor.select(
                 QStringLiteral("select RPCO_SERVIDOR, RPCO_COD from REPLICA_COMPANIA order by RPCO_COD")))
            CbServidor->addItem(r.text(0).trimmed() + sep + QStringLiteral("datos") + sep + r.text(1).trimmed() + sep +
                                    QStringLiteral("velquor.fdb"),
                                r.text(1).trimmed());
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    if (CbServidor->count() > 0)
        CbServidor->setCurrentIndex(0);
    GbReplica->show();
}

bool TFSalidas::continue_replica()
{
    suelte_replica_entrada();
    const QString base = CbServidor->currentText().trimmed();
    const QString compania = CbServidor->currentData().toString();
    if (base.isEmpty())
        return false;
    TReplicador rep = salidas::replicador();
    TReplicador::Resultado r;
    // Not reached: only the message. The exit has no id yet and nothing is owed to that company.
    if (!rep.conecte_replica({base, base, TReplicador::Credencial::Replicacion}, r)) {
        TReplicador::muestre(r);
        return false;
    }
    QList<db::Row> prefijos, bodegas;
    try {
        prefijos = fdm->ConReplica.select(
            QStringLiteral("select PREF_PRE, PREF_ACTUAL, PREF_AUTO from PREFIJOS where TIDO_COD = 11 order by PREF_PRE"));
        bodegas = fdm->ConReplica.select(QStringLiteral("select BODE_COD, BODE_NOM from BODEGA order by BODE_COD"));
    } catch (const std::exception &e) {
        fdm->ConReplica.close();
        fdm->ENoManejada(e);
        return false;
    }
    fdm->ConReplica.close();
    CbPrefijoReplica->blockSignals(true);
    for (const db::Row &p : prefijos) {
        const QString pref = p.text(0).trimmed();
        CbPrefijoReplica->addItem(pref, p.text(1).trimmed());
        replica_prefijo_auto_.insert(pref, p.text(2).trimmed() == QLatin1String("S"));
    }
    CbPrefijoReplica->blockSignals(false);
    for (const db::Row &b : bodegas)
        CbBodegaReplica->addItem(b.text(0).trimmed() + QStringLiteral(" - ") + b.text(1).trimmed(), b.text(0).trimmed());
    replica_compania_ = compania;
    replica_base_ = base;
    replica_lista_ = true;
    CbPrefijoReplica->setEnabled(true);
    CbBodegaReplica->setEnabled(true);
    CbPrefijoReplica->setCurrentIndex(prefijos.isEmpty() ? -1 : 0);
    prefijo_replica_cambiado();
    CbPrefijoReplica->setFocus();
    return true;
}

// The entry prefix proposes its next number there; the number is typed only when the prefix is not
// automatic (an automatic one gives it at the write).
void TFSalidas::prefijo_replica_cambiado()
{
    if (!replica_lista_)
        return;
    const QString pref = CbPrefijoReplica->currentText().trimmed();
    EdNumeroReplica->setText(CbPrefijoReplica->currentData().toString());
    EdNumeroReplica->setEnabled(!pref.isEmpty() && !replica_prefijo_auto_.value(pref));
}

void TFSalidas::suelte_replica_entrada()
{
    replica_lista_ = false;
    replica_compania_.clear();
    replica_base_.clear();
    replica_prefijo_auto_.clear();
    if (!CbPrefijoReplica)
        return;
    CbPrefijoReplica->blockSignals(true);
    CbPrefijoReplica->clear();
    CbPrefijoReplica->blockSignals(false);
    CbBodegaReplica->clear();
    EdNumeroReplica->clear();
    CbPrefijoReplica->setEnabled(false);
    EdNumeroReplica->setEnabled(false);
    CbBodegaReplica->setEnabled(false);
}
