// The save of a stock entry (F2) and the computations behind its lines: the amounts in the three
// tax modes, the suggested cost, the write of header and lines, the price copy and the movement copy.

#include "stock/entrada.h"

#include "accounting/contabilizacion.h"
#include "platform/db/clientdataset.h"
#include "platform/db/numberformat.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/statusline.h"
#include "shell/apertura.h"
#include "shell/dm.h"
#include "shell/pantallas.h"
#include "shell/replicador.h"
#include "stock/dminv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace entradas {

namespace {

using db::Decimal;
using db::Rounding;

// In a numerator it lifts a term by four decimals, so that terms of different scale can be added;
// in a denominator it takes four decimals off. Being 128 bits wide, it keeps the products it
// enters from being computed in 64 bits.
constexpr __int128 kUno = Decimal::One;   // 10^4

// numerator / denominator taken to four decimals (raw units), a tie going to the even neighbour.
Decimal cociente(__int128 numerador, __int128 denominador)
{
    return Decimal::fromRaw(db::divideRounded(numerador, denominador, Rounding::HalfEven));
}

}  // namespace

const QStringList kMontosDosDecimales = {QStringLiteral("ENDE_COSTO"),    QStringLiteral("ENDE_DTOPORC"),
                                         QStringLiteral("ENDE_DTOMONTO"), QStringLiteral("ENDE_IVAPORC"),
                                         QStringLiteral("ENDE_IVAMONTO"), QStringLiteral("ENDE_CONSUMO"),
                                         QStringLiteral("ENDE_TOTAL"),    QStringLiteral("ENDE_COSTON"),
                                         QStringLiteral("ENDE_TOTALN")};

// The base is worked out first and rounded, and the other amounts start from that rounded value.
// With taxes apart, q 2, c 100, d 10, p 19 and k 0 give base 180, VAT 34.20 and total 214.20. With
// taxes included, q 1, c 119, d 0 and p 19 give VAT 19, and the total stays 119. The flag
// consumo_en_base counts only when taxes are included.
MontosLinea calcule_montos(const Decimal &q, const Decimal &c, const Decimal &d, const Decimal &p, const Decimal &k,
                           const Decimal &f, bool impuestos_incluidos, bool consumo_en_base)
{
    // Raw values carry four decimals: a product of n of them carries 4n.
    const __int128 Q = q.raw(), C = c.raw(), D = d.raw(), P = p.raw(), K = k.raw(), F = f.raw();
    MontosLinea m;
    // base = q × c × (100 − d) / 100: the product has scale 12; over 100 and back to scale 4.
    m.base = cociente(Q * C * (100 * kUno - D), 100 * kUno * kUno);
    const __int128 B = m.base.raw();
    if (!impuestos_incluidos) {
        // B × P has scale 8 and the divisor takes off four decimals besides the percentage:
        // 1800000 × 190000 / 1000000 = 342000, which is 34.2000.
        m.iva = cociente(B * P, 100 * kUno);
        // total = base + VAT + f × q × k (scale 12)
        m.total = cociente((B + m.iva.raw()) * kUno * kUno + F * Q * K, kUno * kUno);
    } else if (consumo_en_base) {
        // VAT = (base − q × k) × p / (100 + p)
        m.iva = cociente((B * kUno - Q * K) * P, (100 * kUno + P) * kUno);
        // The cost typed already holds both taxes, so nothing is added to the base.
        m.total = m.base;
    } else {
        // The VAT is taken out of a base that contains it, hence 100 + p below the line. The
        // consumption tax is not in that base, so the total adds it.
        m.iva = cociente(B * P, 100 * kUno + P);
        m.total = cociente(B * kUno + Q * K, kUno);
    }
    return m;
}

// A policy other than PROMEDIO or MAYOR gives the last cost. With taxes included the cost must
// carry the VAT that calcule_montos later takes out. For MAYOR, last 100, average 110, VAT 19,
// factor 12 and consumption 0.50 with consumo_en_base: 110 becomes 130.90, then 136.90.
Decimal costo_sugerido(const QString &politica, const Decimal &ultimo, const Decimal &promedio, bool impuestos_incluidos,
                       const Decimal &iva, bool consumo_en_base, const Decimal &factor, const Decimal &consumo)
{
    Decimal costo = ultimo;
    if (politica == QLatin1String("PROMEDIO"))
        costo = promedio;
    else if (politica == QLatin1String("MAYOR") && ultimo < promedio)
        costo = promedio;
    if (impuestos_incluidos) {
        // cost × (1 + p / 100), then + factor × consumption tax
        costo = cociente(__int128(costo.raw()) * (100 * kUno + iva.raw()), 100 * kUno);
        // Only in this mode does calcule_montos take the consumption tax as part of the cost; in
        // the other it adds the tax to the total, so adding it here would count it twice.
        if (consumo_en_base)
            costo = costo + cociente(__int128(factor.raw()) * consumo.raw(), kUno);
    }
    return costo;
}

// Posts the header, gives it an id if it has none, rounds the lines and only then sends everything
// to the database. The caller must test escrita: the id may be filled in although the write
// failed.
ResultadoEscritura escriba_entrada(db::ClientDataSet &encabezado, int intentos_conflicto)
{
    ResultadoEscritura r;
    if (!encabezado.post())
        return r;
    r.id = encabezado.value(QStringLiteral("ENTR_ID")).toInt();
    // An id of 0 or below marks an entry not yet numbered. The new id is committed in its own
    // transaction, so a later failure of applyUpdates does not give it back; a header that already
    // has a positive id skips this step.
    if (r.id <= 0) {
        try {
            db::Transaction tr(fdm->Velquor);
            db::Statement sp(tr, QStringLiteral("execute procedure CAMBIE_ID_ENTRADA"));
            sp.execute();
            r.id = sp.value(QStringLiteral("ID")).toInt();
            tr.commit();
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
            return r;
        }
        if (!encabezado.setValue(QStringLiteral("ENTR_ID"), r.id) || !encabezado.post())
            return r;
    }
    // The amounts go to their columns with two decimals, as the columns store them: what the set
    // holds afterwards is what the database holds. The lines were accepted already.
    for (db::ClientDataSet *lineas : encabezado.details()) {
        // The hook is taken off while the rounded lines are posted, as it could check them again,
        // and is put back after the loop.
        const auto antes = std::move(lineas->beforePost);
        lineas->beforePost = nullptr;
        const int actual = lineas->currentRow();
        for (int i = 0; i < lineas->recordCount(); ++i) {
            const QVariantList fila = lineas->rowValues(i);
            bool cambia = false;
            for (const QString &campo : kMontosDosDecimales) {
                const int f = lineas->fieldIndex(campo);
                // A column this set lacks is skipped, and a null stays null instead of turning
                // into zero.
                if (f < 0 || fila.value(f).isNull())
                    continue;
                const Decimal v = db::toDecimalOrZero(fila.value(f));
                // A line is opened for editing only at its first value with more than two
                // decimals, such as 34.2061, which becomes 34.21. Lines already at two decimals
                // are not touched.
                if (v.roundTo(2) != v) {
                    if (!cambia) {
                        lineas->setCurrentRow(i);
                        lineas->edit();
                        cambia = true;
                    }
                    lineas->setValue(campo, QVariant::fromValue(v.roundTo(2)));
                }
            }
            if (cambia)
                lineas->post();
        }
        if (actual >= 0)
            lineas->setCurrentRow(actual);
        lineas->beforePost = antes;
    }
    encabezado.setConflictAttempts(intentos_conflicto);
    const int fallas = encabezado.applyUpdates(0);
    r.intentos = encabezado.lastApplyAttempts();
    r.escrita = fallas == 0;
    return r;
}

// Reads the current prices of each item from this company's database, gathers them as update
// statements and sends them in one call. A failed read is reported and nothing is sent, not even
// the items already read; an error in the sending itself goes up to the caller.
void copie_precios(const QStringList &articulos, const std::function<void(const QString &)> &avance)
{
    if (articulos.isEmpty())
        return;
    TReplicador replicador(fdm->Velquor, fdm->ConReplica);
    replicador.avance = avance;
    TReplicador::Copia copia;
    QString ultimo;
    try {
        for (const QString &articulo : articulos) {
            const QVariant precio =
                fdm->Velquor.selectValue(QStringLiteral("select ARTI_PRECIO from ARTICULO where ARTI_COD = ?"), {articulo});
            if (!precio.isNull())
                copia << replica::sentencia(QStringLiteral("update ARTICULO set ARTI_PRECIO = ? where ARTI_COD = ?"),
                                            {precio, articulo});
            // The order must match the select below from its third column on, since value 2 + i is
            // paired with name i.
            const QStringList columnas = {QStringLiteral("PRAR_MARGEN"), QStringLiteral("PRAR_UTIL"),
                                          QStringLiteral("PRAR_CONSUMO"), QStringLiteral("PRAR_COMI"),
                                          QStringLiteral("PRAR_COMIMONTO"), QStringLiteral("PRAR_CANTMIN")};
            for (const db::Row &p : fdm->Velquor.select(
                     QStringLiteral("select LIPR_COD, PRAR_FIJO, PRAR_MARGEN, PRAR_UTIL, PRAR_CONSUMO, PRAR_COMI, "
                                    "PRAR_COMIMONTO, PRAR_CANTMIN from PRECIOS_ARTICULO where ARTI_COD = ?"),
                     {articulo})) {
                QString sql = QStringLiteral("update PRECIOS_ARTICULO set PRAR_FIJO = ?");
                QVariantList valores{p.value(1)};
                for (int i = 0; i < columnas.size(); ++i) {
                    // A null is left out of the update, so the other company keeps its own value
                    // in that column.
                    if (p.value(2 + i).isNull())
                        continue;
                    sql += QStringLiteral(", ") + columnas.at(i) + QStringLiteral(" = ?");
                    valores << p.value(2 + i);
                }
                // These two values go last because the marks of the where clause come after those
                // of the set list.
                sql += QStringLiteral(" where LIPR_COD = ? and ARTI_COD = ?");
                valores << p.value(0) << articulo;
                copia << replica::sentencia(sql, valores);
                ultimo = articulo;
            }
        }
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return;
    }
    if (copia.isEmpty())
        return;
    TReplicador::muestre(replicador.replique_maestro(u'P', ultimo, copia));
}

// All three settings must agree; with periodic replication the save does not copy the movement
// itself.
bool replicacion_movimientos()
{
    // The property is read as UTF-8 because one of the names has an Ñ, which Latin-1 would turn
    // into two other characters, and the setting would not be found.
    auto conf = [](const char *categoria, const char *propiedad) {
        return fdm->configuracion(QStringLiteral("INVENTARIO"), QString::fromLatin1(categoria),
                                  QString::fromUtf8(propiedad));
    };
    return conf("EXISTENCIAS", "REPLICAR MOVIMIENTOS DE INVENTARIO EN COMPAÑIA DE EXISTENCIAS") == QLatin1String("SI") &&
           conf("EXISTENCIAS", "REPLICAR MOVIMIENTOS DE INVENTARIO DE COMPROBANTES DE INVENTARIO") ==
               QLatin1String("SI") &&
           conf("ARTICULOS", "REPLICACION INMEDIATA POR EVENTO CUANDO OCURRE EL CAMBIO O PERIODICA CADA CIERTOS MINUTOS") ==
               QLatin1String("INMEDIATA");
}

// Reads the entry back from the database by its id, so it can run only after the write. Errors go
// up to the caller.
void replique_movimiento(int id)
{
    TReplicador replicador(fdm->Velquor, fdm->ConReplica);
    const TReplicador::Documento doc = replicador.lea_documento(u'E', false, id, QStringLiteral("Ent No."));
    TReplicador::muestre(replicador.replique_documento(doc));
}

}  // namespace entradas

// === the save ====================================================================================

bool Tfentrada::grabe()
{
    // Dialogs and repaints run inside the save, so a second F2 could arrive before the first ends;
    // the flag turns it away. Bandera clears the flag on every way out, exceptions included.
    if (grabando_ || cerrando_)
        return false;
    // The entry on screen is stored already: it is never written or posted again.
    if (guardada_) {
        siguiente_documento(CbPrefijo->currentText());
        return false;
    }
    struct Bandera {
        bool &b;
        explicit Bandera(bool &x) : b(x) { b = true; }
        ~Bandera() { b = false; }
    } bandera(grabando_);

    // 1. The line being typed.
    if (!cierre_linea())
        return false;
    // 2. At least one line.
    if (CEntradaDet->isEmpty()) {
        ui::dialogs().information(QStringLiteral("Debe incluir al menos un item en la entrada."));
        return false;
    }
    // 3. The accounting interface.
    const QString pref = CbPrefijo->currentText();
    // Asked before anything is written: a 0 stops the save with the entry still unsaved. The value
    // is used again for the posting.
    const int interfaz = fdmInv->abre_interfaz(11, pref, true);
    if (interfaz == 0)
        return false;
    // 4, 5. Id, header and lines in one step.
    escriba_encabezado();
    // Stays set when the write fails and is cleared here only after a successful one.
    encabezado_grabado_ = true;
    const entradas::ResultadoEscritura escrita = entradas::escriba_entrada(*CEntrada);
    if (!escrita.escrita)
        return false;
    // Set before the copies, the posting and the printing, so that an error in any of them cannot
    // make the next F2 write the entry twice.
    guardada_ = true;
    encabezado_grabado_ = false;
    const int id = escrita.id;
    const QDate fecha = EdFecha->date();

    // What follows works on the stored entry and never undoes it. An error ends the handler here:
    // the screen keeps the stored entry, and F2 then only starts the next one.
    try {
        // 7. Prices of the entered items to the other companies.
        if (TReplicador::maestros_activos(true)) {
            QStringList articulos;
            for (int i = 0; i < CEntradaDet->recordCount(); ++i) {
                const QString a =
                    CEntradaDet->rowValues(i).value(CEntradaDet->fieldIndex(QStringLiteral("ARTI_COD"))).toString().trimmed();
                // An item on several lines is copied once.
                if (!a.isEmpty() && !articulos.contains(a))
                    articulos << a;
            }
            // The copy holds up the event loop, so the label needs repaint() to show its progress
            // at once.
            entradas::copie_precios(articulos, [this](const QString &t) {
                LbReplicando->setText(t);
                LbReplicando->setVisible(!t.isEmpty());
                repaint();
            });
            LbReplicando->hide();
        }
        // 8. Posting.
        const int idc = fdmInv->contabilice_entrada(id, interfaz, fecha);
        complete_contabilizacion(11, id, idc);
        // 10. The movement to the stock company.
        if (replicar_movimientos_)
            entradas::replique_movimiento(id);
        // 11. Print.
        if (RegistroPantallas::instancia().existe(QStringLiteral("Tfimprentrada"))) {
            // The print screen gets its entry through this field, so it is set before the screen
            // is created.
            fdmInv->id_entrada = QString::number(id);
            ejecute_modal(RegistroPantallas::instancia().crear(QStringLiteral("Tfimprentrada"), nullptr));
        }
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        // True although a later step failed, because the entry is stored.
        return true;
    }
    // 12. The next entry, same prefix.
    siguiente_documento(pref);
    return true;
}

// Opens the set again with id 0 for a new header, then puts back the prefix and the warehouse. If
// the set does not open, the rest is skipped.
void Tfentrada::siguiente_documento(const QString &pref)
{
    CEntrada->close();
    CEntrada->setParam(QStringLiteral("ID"), 0);
    CEntrada->setParam(QStringLiteral("USUARIO"), fdm->usuario_actual);
    if (!CEntrada->open())
        return;
    for (const char *c : {"ENTR_ID", "TIDO_COD", "PREF_PRE", "BODE_COD", "ENTR_NUMERO", "ENTR_FECHA", "ENTR_ANULADO"})
        CEntrada->setRequired(QString::fromLatin1(c), false);
    configure_campos();
    nuevo_encabezado();
    // Taken before the calls that refresh the header and the prefixes, and looked up again by its
    // code rather than its position. If it is not found, the combo stays as those calls left it.
    const QString bodega = CbBodega->currentData().toString();
    muestre_encabezado();
    abra_prefijos();
    const int i = CbPrefijo->findText(pref);
    if (i >= 0)
        CbPrefijo->setCurrentIndex(i);
    const int b = CbBodega->findData(bodega);
    if (b >= 0)
        CbBodega->setCurrentIndex(b);
    // Brought in line with the restored warehouse, so the old index is not left behind as the
    // previous one.
    bodega_anterior_ = CbBodega->currentIndex();
    cambie_prefijo();
    actualice_pie();
    EdNumero->setFocus();
}
