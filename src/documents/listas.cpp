/*
 * Fills combo boxes from queries and keeps the user's choice across a refill. Each entry shows the
 * query's second column and carries the first as its data, which dato_lista reads and elija_lista
 * searches. Prefix lists are also narrowed by the user's agency through a condition whose bound
 * values travel with its text.
 */
#include "documents/listas.h"

#include "platform/db/database.h"
#include "shell/dm.h"

#include <QComboBox>

namespace documentos {

namespace {

// Whether the list's first entry is the empty one (nothing chosen).
bool tiene_vacio(const QComboBox *lista)
{
    return lista->count() > 0 && lista->itemData(0).isNull() && lista->itemText(0).isEmpty();
}

}  // namespace

void llene_lista(db::Transaction &tr, QComboBox *lista, const QString &sql, const QVariantList &valores, bool vacio)
{
    // Read before clear(), which would lose the choice.
    const QVariant actual = dato_lista(lista);
    lista->clear();
    if (vacio)
        lista->addItem(QString(), QVariant());
    db::Statement s(tr, sql);
    s.bindAll(valores);
    s.execute();
    while (s.fetch())
        lista->addItem(s.row().text(1).trimmed(), s.row().value(0));
    if (!actual.isNull())
        elija_lista(lista, actual);
    // A choice no longer in the list falls back to the first entry; only an empty list stays at
    // -1.
    if (lista->currentIndex() < 0 || (actual.isNull() && lista->count() > 0))
        lista->setCurrentIndex(lista->count() > 0 ? 0 : -1);
}

void elija_lista(QComboBox *lista, const QVariant &valor)
{
    int i = -1;
    if (valor.isValid() && !valor.isNull()) {
        // Compared as trimmed text, so a number 3 finds an entry holding "3 ".
        const QString clave = valor.toString().trimmed();
        for (int k = 0; k < lista->count() && i < 0; ++k)
            if (!lista->itemData(k).isNull() && lista->itemData(k).toString().trimmed() == clave)
                i = k;
    }
    if (i < 0 && tiene_vacio(lista))
        i = 0;
    lista->setCurrentIndex(i);
}

QVariant dato_lista(const QComboBox *lista)
{
    const QVariant v = lista->currentData();
    return v.isValid() ? v : QVariant();
}

FiltroSucursal filtro_sucursal(const QString &columna)
{
    const int agencia = fdm->agencia_usuario;
    // Agency 0 gets no condition and sees all rows; agency 3 sees rows of 3 and of 0.
    if (agencia == 0)
        return {};
    return {QStringLiteral(" and (%1 = ? or %1 = 0)").arg(columna), {agencia}};
}

void llene_prefijos_sucursal(db::Transaction &tr, QComboBox *lista, int tipo, bool vacio)
{
    const FiltroSucursal f = filtro_sucursal();
    // Same order as the question marks: the type first, then the filter's value.
    QVariantList valores{tipo};
    valores += f.valores;
    llene_lista(tr, lista,
                QStringLiteral("select PREF_PRE, PREF_PRE from PREFIJOS where TIDO_COD = ? and PREF_ACTIVO = 'S'") + f.sql +
                    QStringLiteral(" order by 1"),
                valores, vacio);
}

}  // namespace documentos
