// Document numbering: zero padding, the number check with its automatic advance and its offer to
// consult the document that already carries the number, and the lookups between (prefix, number)
// and a document's id through mapa_documentos.

#include "shell/dm.h"

#include "platform/ui/dialogs.h"
#include "shell/mapadocumentos.h"

namespace {

const QString kPrefijoGeneral = QStringLiteral("0000");

}  // namespace

QString Tfdm::complete_numero(const QString &texto)
{
    if (texto.size() > 5)
        return texto;
    return texto.rightJustified(6, u'0');
}

QString Tfdm::complete_numero_n(const QString &texto, int ancho)
{
    return texto.rightJustified(ancho, u'0');   // never cuts a longer text
}

bool Tfdm::existe_numero(int tipo, const QString &prefijo, const QString &numero)
{
    if (numero.isEmpty())
        return true;
    const DocumentoNumerado *doc = mapa_documentos::busque(tipo, ConsultaNumero::Existe);
    if (!doc)
        return false;
    QString *ranura = ranuras_.value(tipo);
    const QString completo = complete_numero(numero);
    if (prefijo.size() > DocumentoNumerado::kAnchoValor || completo.size() > DocumentoNumerado::kAnchoValor) {
        // Longer than any prefix or number a document keeps: no document carries it.
        if (ranura)
            ranura->clear();
        return false;
    }
    QString id;
    try {
        db::Transaction tr(Velquor, db::Transaction::ReadOnly);
        db::Statement s(tr, doc->sqlPorNumero());
        s.bind(QStringLiteral("prefijo"), prefijo);
        s.bind(QStringLiteral("numero"), completo);
        if (doc->columna_tipo)
            s.bind(QStringLiteral("tipo"), tipo);
        s.execute();
        bool hallado = s.fetch();
        if (hallado) {
            id = s.row().text(0);
            s.closeCursor();
        }
        tr.commit();
        if (ranura)
            *ranura = id;
        return hallado;
    } catch (const std::exception &e) {
        if (ranura)
            ranura->clear();
        ENoManejada(e);
        return false;
    }
}

bool Tfdm::valide_numero(int tipo, const QString &prefijo, const QString &siguiente, QString &numero)
{
    try {
        if (numero.isEmpty())
            return true;
        limpie_ranuras();
        if (!existe_numero(tipo, prefijo, numero))
            return true;

        // The number taken is the one the prefix offered: another user saved it first. Move on to
        // the first free number after it; the prefix itself is advanced by the database when the
        // document is saved.
        const QString tomado = complete_numero(numero);
        bool esNumero = false;
        qlonglong n = tomado.toLongLong(&esNumero);
        if (esNumero && n >= 0 && !siguiente.isEmpty() && tomado == complete_numero(siguiente)) {
            QString libre;
            do {
                libre = complete_numero(QString::number(++n));
            } while (existe_numero(tipo, prefijo, libre));
            numero = libre;
            return true;
        }

        if (ui::dialogs().question(QStringLiteral("Documento ") + numero +
                                   QStringLiteral(" previamente registrado. Consultar?"),
                                   {}, ui::Answer::Yes | ui::Answer::No) == ui::Answer::Yes)
            return true;
        limpie_ranuras();
        return false;
    } catch (const std::exception &e) {
        ENoManejada(e);
        return true;
    }
}

QString Tfdm::num_documento(int tipo, int id)
{
    const DocumentoNumerado *doc = mapa_documentos::busque(tipo, ConsultaNumero::Num);
    if (!doc)
        return {};
    try {
        db::Transaction tr(Velquor, db::Transaction::ReadOnly);
        db::Statement s(tr, doc->sqlPorId());
        s.bind(QStringLiteral("id"), id);
        if (doc->columna_tipo)
            s.bind(QStringLiteral("tipo"), tipo);
        s.execute();
        QString texto;
        if (s.fetch()) {
            texto = s.row().text(0) + s.row().text(1);
            s.closeCursor();
        }
        tr.commit();
        return texto;
    } catch (const std::exception &e) {
        ENoManejada(e);
        return {};
    }
}

void Tfdm::numero_documento(int tipo, int id, QString &numero, QString &prefijo)
{
    const DocumentoNumerado *doc = mapa_documentos::busque(tipo, ConsultaNumero::Numero);
    if (!doc)
        return;
    try {
        db::Transaction tr(Velquor, db::Transaction::ReadOnly);
        db::Statement s(tr, doc->sqlPorId());
        s.bind(QStringLiteral("id"), id);
        if (doc->columna_tipo)
            s.bind(QStringLiteral("tipo"), tipo);
        s.execute();
        if (s.fetch()) {
            prefijo = s.row().text(0);
            numero = s.row().text(1);
            s.closeCursor();
        }
        tr.commit();
    } catch (const std::exception &e) {
        ENoManejada(e);
    }
}

void Tfdm::registre_prefijo(int tipo)
{
    try {
        db::Transaction tr(Velquor);
        db::Statement consulta(tr, QStringLiteral("select pref_activo from prefijos where pref_pre = :prefijo and "
                                                  "tido_cod = :tipo"));
        consulta.bind(QStringLiteral("prefijo"), kPrefijoGeneral);
        consulta.bind(QStringLiteral("tipo"), tipo);
        consulta.execute();
        const bool existe = consulta.fetch();
        if (existe)
            consulta.closeCursor();
        if (!existe) {
            db::Statement alta(tr, QStringLiteral("insert into prefijos (tido_cod, pref_pre, pref_auto, pref_actual, "
                                                  "pref_ivainc, pref_activo) values (:tipo, :prefijo, 'N', '000001', "
                                                  "'N', 'S')"));
            alta.bind(QStringLiteral("tipo"), tipo);
            alta.bind(QStringLiteral("prefijo"), kPrefijoGeneral);
            alta.execute();
        } else {
            db::Statement activa(tr, QStringLiteral("update prefijos set pref_activo = 'S' where pref_pre = :prefijo "
                                                    "and tido_cod = :tipo"));
            activa.bind(QStringLiteral("prefijo"), kPrefijoGeneral);
            activa.bind(QStringLiteral("tipo"), tipo);
            activa.execute();
        }
        tr.commit();
    } catch (const std::exception &e) {
        ENoManejada(e);
    }
}

// A data module registers each of its slots when it is created and forgets them when it goes:
// registre_ranura(tipo, nullptr) forgets the slot of a type, and the type 0 (no document) forgets
// the given slot wherever it stands, among the typed and the additional ones.
void Tfdm::registre_ranura(int tipo, QString *ranura)
{
    if (tipo == 0) {
        if (!ranura)
            return;
        for (auto it = ranuras_.begin(); it != ranuras_.end();) {
            if (it.value() == ranura)
                it = ranuras_.erase(it);
            else
                ++it;
        }
        ranurasAdicionales_.removeAll(ranura);
        return;
    }
    if (ranura)
        ranuras_.insert(tipo, ranura);
    else
        ranuras_.remove(tipo);
}

void Tfdm::registre_ranura_adicional(QString *ranura)
{
    if (ranura && !ranurasAdicionales_.contains(ranura))
        ranurasAdicionales_.append(ranura);
}

void Tfdm::limpie_ranuras()
{
    for (QString *ranura : std::as_const(ranuras_))
        ranura->clear();
    for (QString *ranura : std::as_const(ranurasAdicionales_))
        ranura->clear();
}
