/*
 * Edits the accounting accounts of one item in two books, local and NIIF, each with its own tab
 * and data set. A table of fields drives the building of both tabs, and campos_ keeps, per book,
 * the box of each column. muestre copies a row into the boxes; typing, the account picker and F5
 * then change only the boxes, and accounts are checked by valide_campo as they are entered. On
 * saving, pase_a_fila copies the boxes back into the rows and grabe_articulo applies both sets.
 * The "validado" property on a box holds the text last accepted, so unchanged text is not checked
 * again.
 */
#include "items/contabilart.h"

#include "items/dmart.h"
#include "platform/db/clientdataset.h"
#include "platform/db/numberformat.h"
#include "platform/ui/dialogs.h"
#include "shell/dm.h"
#include "shell/entrega.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// numero marks an amount instead of an account: right aligned, without the double-click picker and
// without an account check. es_cuenta names the same columns on its own, so a new number field has
// to be added in both places.
struct CampoContabilart {
    const char *etiqueta;
    const char *columna;
    bool numero;
};

// The fields of each tab, in the order shown.
const CampoContabilart kCamposContabilart[] = {
    {"Inventario/Compras:", "COAR_CTAINV", false}, {"I.V.A. en compras:", "COAR_CTAIVAC", false},
    {"Ventas:", "COAR_CTAVNT", false},             {"I.V.A. en ventas:", "COAR_CTAIVAV", false},
    {"Costo ventas:", "COAR_CTACOS", false},       {"Estampilla/Consumo:", "COAR_CTACONS", false},
    {"Devoluciones:", "COAR_CTADEV", false},       {"Compras:", "COAR_CTACOMP", false},
    {"IVA Devoluciones:", "COAR_CTAIVADV", false}, {"IVA Dev. Compras:", "COAR_CTAIVADC", false},
    {"Retefuente compras:", "COAR_CTARTFTE", false}, {"Retefuente ventas:", "COAR_CTARTFTEV", false},
    {"Tarifa Retefuente:", "COAR_RTFTE", true},    {"Base mínima:", "COAR_RTBASE", true},
    {"Rete. ICA compras:", "COAR_CTARTICA", false}, {"Rete. ICA ventas:", "COAR_CTARTICAV", false},
    {"Fomento:", "COAR_CTAFOMENTO", false},
};

// What F5 copies: target column, then its source in the VAT rate (local, NIIF), the group (local, NIIF)
// and the family (local, NIIF); an empty source leaves the target as it was.
struct SugerenciaContabilart {
    // Must be a column of kCamposContabilart; F5 passes over a target that has no box.
    const char *destino;
    const char *iva, *iva_niif, *grupo, *grupo_niif, *familia, *familia_niif;
};
// The retention accounts have no source in the VAT rate, and the retention rate and base come from
// the group alone, with the same column for both books. Columns not listed, such as COAR_CTACONS
// or COAR_CTAFOMENTO, are never touched by F5.
const SugerenciaContabilart kSugerenciasContabilart[] = {
    {"COAR_CTAINV", "TAIV_CTAINV", "TAIV_CTAINVNIIF", "GRIN_CTAINV", "GRIN_CTAINVNIIF", "FAIN_CTAINV", "FAIN_CTAINVNIIF"},
    {"COAR_CTACOMP", "TAIV_CTACOMP", "TAIV_CTACMPNIIF", "GRIN_CTACMP", "GRIN_CTACMPNIIF", "FAIN_CTACMP", "FAIN_CTACMPNIIF"},
    {"COAR_CTAIVAC", "TAIV_CTAIVACMP", "TAIV_CTAIVACNIIF", "GRIN_CTAIVAC", "GRIN_CTAIVACNIIF", "FAIN_CTAIVAC", "FAIN_CTAIVACNIIF"},
    {"COAR_CTAIVAV", "TAIV_CTAIVAVNT", "TAIV_CTAIVAVNIIF", "GRIN_CTAIVAV", "GRIN_CTAIVAVNIIF", "FAIN_CTAIVAV", "FAIN_CTAIVAVNIIF"},
    {"COAR_CTAVNT", "TAIV_CTAVTA", "TAIV_CTAVTANIIF", "GRIN_CTAVNT", "GRIN_CTAVTANIIF", "FAIN_CTAVNT", "FAIN_CTAVTANIIF"},
    {"COAR_CTADEV", "TAIV_CTADEV", "TAIV_CTADEVNIIF", "GRIN_CTADEV", "GRIN_CTADEVNIIF", "FAIN_CTADEV", "FAIN_CTADEVNIIF"},
    {"COAR_CTACOS", "TAIV_CTACOSTO", "TAIV_CTACOSNIIF", "GRIN_CTACOS", "GRIN_CTACOSNIIF", "FAIN_CTACOS", "FAIN_CTACOSNIIF"},
    {"COAR_CTARTFTE", "", "", "GRIN_CTARTFC", "GRIN_CTARTFCNIIF", "FAIN_CTARTFC", "FAIN_CTARTFCNIIF"},
    {"COAR_CTARTFTEV", "", "", "GRIN_CTARTFV", "GRIN_CTARTFVNIIF", "FAIN_CTARTFV", "FAIN_CTARTFVNIIF"},
    {"COAR_RTBASE", "", "", "GRIN_RTFBASE", "GRIN_RTFBASE", "", ""},
    {"COAR_RTFTE", "", "", "GRIN_RTFPORC", "GRIN_RTFPORC", "", ""},
};

// Makes the data set of one book. Both tables are used with the same column names, which is what
// lets one table of fields serve both tabs. The set is keyed by the item alone, so an item has one
// row per book.
db::ClientDataSet *cree_conjunto_contabilart(QObject *padre, const char *nombre, const QString &tabla, const QString &articulo)
{
    auto *c = new db::ClientDataSet(fdm->Velquor, QString::fromLatin1(nombre), padre);
    c->setObjectName(QString::fromLatin1(nombre));
    c->setProviderName(QStringLiteral("T") + tabla);
    // The table name is one of two fixed names.
    c->setCommandText(QStringLiteral("select * from %1 where ARTI_COD = :ARTI").arg(tabla));
    c->setParam(QStringLiteral("ARTI"), articulo);
    c->setUpdateTable(tabla);
    c->setKeyFields({QStringLiteral("ARTI_COD")});
    // The item is captured by value, so the handler does not depend on the caller's string. The
    // zeros match what pase_a_fila writes for an empty number box.
    c->onNewRecord = [articulo](db::ClientDataSet &d) {
        d.setValue(QStringLiteral("ARTI_COD"), articulo);
        d.setValue(QStringLiteral("COAR_RTFTE"), 0);
        d.setValue(QStringLiteral("COAR_RTBASE"), 0);
    };
    return c;
}

}  // namespace

Tfcontabilart::Tfcontabilart(QWidget *parent) : SubpantallaArticulo(parent, Recarga::Ignorar)
{
    setObjectName(QStringLiteral("Tfcontabilart"));
    setWindowTitle(QStringLiteral("Contabilización artículo"));
    if (fdm) {
        familia_ = tome(fdm->familia_ficha);
        grupo_ = tome(fdm->grupo_ficha);
        tarifa_ = fdm->tarifa_ficha;
    }
    // Opened without the item card's hand-off, the item's own family, group and rate.
    if (familia_.isEmpty() && tarifa_.isEmpty() && !articulo().isEmpty()) {
        // Runs only when both family and rate are missing, and then replaces the group as well, so
        // the three values come from the same item row. An error or an unknown item leaves them as
        // they were.
        try {
            const QList<db::Row> r = fdm->Velquor.select(
                QStringLiteral("select FAIN_COD, GRIN_COD, TAIV_COD from ARTICULO where ARTI_COD = ?"), {articulo()});
            if (!r.isEmpty()) {
                familia_ = r.first().text(0).trimmed();
                grupo_ = r.first().text(1).trimmed();
                tarifa_ = r.first().text(2).trimmed();
            }
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
        }
    }

    CContabil = cree_conjunto_contabilart(this, "CContabil", QStringLiteral("CONTABIL_ARTICULO"), articulo());
    CContabilNiif = cree_conjunto_contabilart(this, "CContabilNiif", QStringLiteral("CONTABIL_ARTICULO_NIIF"), articulo());

    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(4, 4, 4, 4);
    auto *arriba = new QHBoxLayout;
    auto *articulo_caja = new QLineEdit(this);
    articulo_caja->setObjectName(QStringLiteral("EdArticulo"));
    articulo_caja->setReadOnly(true);
    articulo_caja->setFocusPolicy(Qt::NoFocus);
    QString descripcion;
    if (fdmArt && !articulo().isEmpty())
        fdmArt->desc_articulo(articulo(), descripcion);
    articulo_caja->setText(articulo() + QStringLiteral("  ") + descripcion);
    arriba->addWidget(new QLabel(QStringLiteral("Artículo:"), this));
    arriba->addWidget(articulo_caja, 1);
    capa->addLayout(arriba);

    Paginas = new QTabWidget(this);
    Paginas->setObjectName(QStringLiteral("Paginas"));
    // The value of libro serves as index into campos_ and as tab position, so Local must stay 0
    // and Niif 1, with the tabs added in that order; sugiera and pase_a_fila depend on it.
    for (int libro = Local; libro <= Niif; ++libro) {
        auto *pagina = new QWidget(Paginas);
        auto *rejilla = new QGridLayout(pagina);
        rejilla->setContentsMargins(4, 4, 4, 4);
        rejilla->setVerticalSpacing(2);
        int i = 0;
        for (const CampoContabilart &c : kCamposContabilart) {
            const QString columna = QString::fromLatin1(c.columna);
            auto *caja = new QLineEdit(pagina);
            // The prefix keeps the names apart between tabs: EdCOAR_CTAINV and EdNiifCOAR_CTAINV.
            caja->setObjectName((libro == Local ? QStringLiteral("Ed") : QStringLiteral("EdNiif")) + columna);
            caja->setMaxLength(c.numero ? 20 : 20);
            // Only account boxes get the event filter, so a double click in a number box keeps its
            // usual effect of selecting text.
            if (c.numero)
                caja->setAlignment(Qt::AlignRight);
            else
                caja->installEventFilter(this);
            auto *etiqueta = new QLabel(QString::fromUtf8(c.etiqueta), pagina);
            etiqueta->setBuddy(caja);
            // Two columns of label and box.
            const int fila = i % 9, col = (i / 9) * 2;
            rejilla->addWidget(etiqueta, fila, col);
            rejilla->addWidget(caja, fila, col + 1);
            campos_[libro].insert(columna, caja);
            if (!c.numero) {
                // Copied for the lambda, which runs long after the loop has ended and must know
                // the book of its own box.
                const Libro l = Libro(libro);
                connect(caja, &QLineEdit::editingFinished, this, [this, l, caja] { valide_campo(l, caja); });
            }
            ++i;
        }
        // The box columns share the spare width, and row 9, just below the last used row, takes
        // the spare height so the boxes stay together at the top.
        rejilla->setColumnStretch(1, 1);
        rejilla->setColumnStretch(3, 1);
        rejilla->setRowStretch(9, 1);
        Paginas->addTab(pagina, libro == Local ? QStringLiteral("Colgap Dec.2649") : QStringLiteral("NIIF"));
    }
    capa->addWidget(Paginas, 1);

    auto *botones = new QHBoxLayout;
    BtSugerir = new QPushButton(QStringLiteral("F5: Sugerir"), this);
    BtSugerir->setObjectName(QStringLiteral("BtSugerir"));
    BtSugerir->setFocusPolicy(Qt::NoFocus);
    connect(BtSugerir, &QPushButton::clicked, this, [this] { sugiera(); });
    BtGrabar = new QPushButton(QStringLiteral("F2: Grabar"), this);
    BtGrabar->setObjectName(QStringLiteral("BtGrabar"));
    // A button without focus leaves the cursor in the box being typed in, so a click does not make
    // that box emit editingFinished. That is why grabe_articulo checks the focused box itself.
    BtGrabar->setFocusPolicy(Qt::NoFocus);
    connect(BtGrabar, &QPushButton::clicked, this, [this] { grabe_articulo(); });
    BtCancelar = new QPushButton(QStringLiteral("ESC: Cancelar"), this);
    BtCancelar->setObjectName(QStringLiteral("BtCancelar"));
    BtCancelar->setFocusPolicy(Qt::NoFocus);
    connect(BtCancelar, &QPushButton::clicked, this, [this] { cancele(); });
    botones->addWidget(BtSugerir);
    botones->addStretch();
    botones->addWidget(BtGrabar);
    botones->addWidget(BtCancelar);
    capa->addLayout(botones);

    agregue_principal(CContabil);
    agregue_principal(CContabilNiif);
    configure(340, 518, Grabacion::TodoONada, Cierre::SinErrores);
    termine_creacion();
    // Done after termine_creacion, once the sets have had their chance to open; one that is not
    // active is passed over and its tab stays blank. An item without a row in a book gets a new
    // one, so muestre has the zeros of onNewRecord to show.
    for (int libro = Local; libro <= Niif; ++libro) {
        db::ClientDataSet *c = conjunto(Libro(libro));
        if (!c->isActive())
            continue;
        if (c->isEmpty())
            c->append();
        else
            c->first();
        muestre(Libro(libro));
    }
    if (QLineEdit *primera = campos_[Local].value(QStringLiteral("COAR_CTAINV")))
        primera->setFocus();
}

Tfcontabilart::~Tfcontabilart() = default;

// Decides by exclusion: whatever is not one of the two number columns is treated as an account, to
// be checked and stored as text.
bool Tfcontabilart::es_cuenta(const QString &columna) const
{
    return columna != QLatin1String("COAR_RTFTE") && columna != QLatin1String("COAR_RTBASE");
}

// Without an active set or a current row the boxes are emptied.
void Tfcontabilart::muestre(Libro libro)
{
    db::ClientDataSet *c = conjunto(libro);
    for (auto it = campos_[libro].cbegin(); it != campos_[libro].cend(); ++it) {
        QString texto;
        if (c->isActive() && c->currentRow() >= 0)
            texto = es_cuenta(it.key()) ? c->text(it.key()).trimmed()
                                        : db::variantToText(c->value(it.key()));
        it.value()->setText(texto);
        // What comes from the database counts as already checked, so leaving an untouched box
        // neither queries nor asks.
        it.value()->setProperty("validado", texto);
    }
}

// Checks one account box when its text has changed. A leading "?" opens the picker: "?11" searches
// with "11" and the account chosen replaces the text, while leaving the picker without a choice
// empties the box. Other text is looked up in the book's own chart and cleared when it is not
// valid. Without a validator a plain account is kept as typed, but a "?" search is cleared.
void Tfcontabilart::valide_campo(Libro libro, QLineEdit *caja)
{
    const QString texto = caja->text().trimmed();
    if (texto == caja->property("validado").toString())
        return;
    // While the check asks, the box does not check again.
    caja->setProperty("validado", texto);
    ValidadorCuentas *validador = validador_cuentas();
    if (texto.startsWith(u'?')) {
        QString cuenta;
        if (validador && validador->seleccione_cuenta(libro == Niif, texto.mid(1), cuenta, false))
            caja->setText(cuenta);
        else
            caja->clear();
    } else if (!texto.isEmpty() && validador) {
        const bool valida = libro == Niif ? validador->valide_cuenta_niif(texto) : validador->valide_cuenta(texto);
        if (!valida)
            caja->clear();
    }
    // Stores what is left in the box, not what was typed. After a refusal that is the empty text,
    // so typing the same wrong account again is checked again.
    caja->setProperty("validado", caja->text().trimmed());
}

// Opens the picker with the box's text as the search. Unlike a "?" search, leaving it without a
// choice keeps the old account. The chosen account is marked as checked at once, so leaving the
// box does not look it up again.
void Tfcontabilart::elija_cuenta(Libro libro, QLineEdit *caja)
{
    ValidadorCuentas *validador = validador_cuentas();
    QString cuenta;
    if (validador && validador->seleccione_cuenta(libro == Niif, caja->text().trimmed(), cuenta, false)) {
        caja->setText(cuenta);
        caja->setProperty("validado", cuenta);
    }
}

// A double click in an account box opens the picker for its book. key() searches the map by box
// and gives an empty name when the box is not in that book, which is how the book is found.
// Returning true keeps the click from the box, which would otherwise select a word.
bool Tfcontabilart::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::MouseButtonDblClick)
        if (auto *caja = qobject_cast<QLineEdit *>(objeto))
            for (int libro = Local; libro <= Niif; ++libro)
                if (campos_[libro].key(caja).size()) {
                    elija_cuenta(Libro(libro), caja);
                    return true;
                }
    return SubpantallaArticulo::eventFilter(objeto, evento);
}

// Fills the visible tab from the VAT rate, the group or the family, after asking. Only the boxes
// change: nothing is stored until the user saves, and the other book stays as it is. The result is
// true when a source row was found, even if some of its accounts were then refused.
bool Tfcontabilart::sugiera()
{
    if (ui::dialogs().question(QStringLiteral(
            "Se reemplazaran las cuentas actuales por las de la Familia/grupo o Tarifa de iva. Continuar?")) != ui::Answer::Yes)
        return false;
    const Libro libro = Paginas->currentIndex() == 1 ? Niif : Local;
    const bool grupos = fdm->configuracion(QStringLiteral("INVENTARIO"), QStringLiteral("ARTICULOS"),
                                           QStringLiteral("OPCION PARA CAMBIAR AUTOMATICAMENTE LAS CTAS CONTABLES DEL ARTICULO")) ==
                        QLatin1String("GRUPOS");
    // With the setting at "GRUPOS" and group "03" the source is the group; at "GRUPOS" without a
    // group it is the family; with any other setting it is the VAT rate, even if the item has a
    // group.
    enum { Iva, Grupo, Familia } fuente = !grupos ? Iva : (!grupo_.isEmpty() ? Grupo : Familia);
    QList<db::Row> filas;
    try {
        // The rate is held as text but compared as a number. A group is looked up together with
        // its family, so the group code alone is not enough to find it.
        if (fuente == Iva)
            filas = fdm->Velquor.select(QStringLiteral("select * from TARIFA_IVA where TAIV_COD = ?"), {tarifa_.toInt()});
        else if (fuente == Grupo)
            filas = fdm->Velquor.select(QStringLiteral("select * from GRUPO_INVENTARIO where FAIN_COD = ? and GRIN_COD = ?"),
                                        {familia_, grupo_});
        else
            filas = fdm->Velquor.select(QStringLiteral("select * from FAMILIA_INVENTARIO where FAIN_COD = ?"), {familia_});
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return false;
    }
    if (filas.isEmpty())
        return false;
    const db::Row &fila = filas.first();
    for (const SugerenciaContabilart &s : kSugerenciasContabilart) {
        // For COAR_CTAIVAC on the NIIF tab with the group as source this gives GRIN_CTAIVACNIIF;
        // on the local tab, GRIN_CTAIVAC.
        const char *origen = fuente == Iva ? (libro == Niif ? s.iva_niif : s.iva)
                             : fuente == Grupo ? (libro == Niif ? s.grupo_niif : s.grupo)
                                               : (libro == Niif ? s.familia_niif : s.familia);
        if (!*origen)
            continue;
        const QString destino = QString::fromLatin1(s.destino);
        QLineEdit *caja = campos_[libro].value(destino);
        if (!caja)
            continue;
        // A null here empties the box, unlike an empty source name above, which leaves the box
        // alone.
        const QVariant valor = fila.value(QString::fromLatin1(origen));
        if (!es_cuenta(destino)) {
            caja->setText(db::variantToText(valor));
            continue;
        }
        // setText does not emit editingFinished, so the check is called by hand. An account that
        // is not valid is cleared; the one it replaced does not come back.
        caja->setText(valor.toString().trimmed());
        valide_campo(libro, caja);
    }
    return true;
}

// Copies the boxes of one book into its row and posts it, adding a row if there is none. A false
// result stops the save before anything is applied to the database.
bool Tfcontabilart::pase_a_fila(Libro libro)
{
    db::ClientDataSet *c = conjunto(libro);
    if (!c->isActive())
        return false;
    if (c->currentRow() < 0 && !c->append())
        return false;
    // Only a row at rest needs edit(): one just appended, or left in edit by an earlier failed
    // try, already accepts values.
    if (c->state() == db::ClientDataSet::Browse && !c->edit())
        return false;
    for (auto it = campos_[libro].cbegin(); it != campos_[libro].cend(); ++it) {
        const QString texto = it.value()->text().trimmed();
        if (es_cuenta(it.key())) {
            // An empty box is stored as null, not as an empty text.
            c->setValue(it.key(), texto.isEmpty() ? QVariant() : QVariant(texto));
            continue;
        }
        if (texto.isEmpty()) {
            c->setValue(it.key(), 0);
            continue;
        }
        const std::optional<db::Decimal> numero = db::toDecimal(QVariant(texto));
        if (!numero) {
            ui::dialogs().information(QStringLiteral("El valor %1 no es un número válido.").arg(texto));
            // The tab is brought forward first, since a box on a hidden page cannot show the
            // cursor. The row stays in edit, and the next try writes the boxes again.
            Paginas->setCurrentIndex(libro);
            it.value()->setFocus();
            return false;
        }
        c->setValue(it.key(), QVariant::fromValue(*numero));
    }
    return c->post();
}

// Saves both books and closes. A stop at any step leaves the screen open with the boxes as they
// are.
bool Tfcontabilart::grabe_articulo()
{
    if (!puede_grabar())
        return false;
    // The box being typed in is checked first.
    if (auto *caja = qobject_cast<QLineEdit *>(focusWidget()))
        for (int libro = Local; libro <= Niif; ++libro)
            if (campos_[libro].key(caja).size() && es_cuenta(campos_[libro].key(caja)))
                valide_campo(Libro(libro), caja);
    // Both books are copied and checked before either is applied, so a wrong number on the NIIF
    // tab stops the save before the local accounts are written.
    if (!pase_a_fila(Local) || !pase_a_fila(Niif))
        return false;
    if (CContabil->applyUpdates(0) != 0)
        return false;
    if (CContabilNiif->applyUpdates(0) != 0)
        return false;
    // Set only once both sets have been applied, so a failed save does not mark changes.
    if (fdmArt)
        fdmArt->cambios_sin_replicar = true;
    cancele();   // nothing is left to discard: closes
    return true;
}

// F5 counts as handled even when the user answers no, so the base class does not see it; F2 and
// Esc are left to the base class.
bool Tfcontabilart::functionKey(int key)
{
    if (key == Qt::Key_F5) {
        sugiera();
        return true;
    }
    return SubpantallaArticulo::functionKey(key);
}
