/*
 * Prints item labels: a dialog gathers a range of items, or takes a list handed over by a
 * document, and a printer object lays out one label per row of data. imprima() loads the layout,
 * gets the item codes, has filas_rotulos() turn them into rows and passes these to the printer,
 * whose dibuje() walks them. During that walk rotulo_ is the shared state: the keywords look up
 * their column in the row it points at, so it must be set before a label is measured or drawn.
 * Failures while preparing go to the error handler and leave the dialog open.
 */
#include "items/imprarticulo.h"

#include "platform/db/database.h"
#include "platform/db/numberformat.h"
#include "platform/print/canvas.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/lookupedit.h"
#include "shell/dm.h"
#include "shell/entrega.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVariant>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

using Bloque = TImpresorFormato::Bloque;
using Clase = TImpresorFormato::Clase;

// The factor is 0.24, so the pens of widths 2 and 1 in dibuje_rotulo() come out at 0.48 and 0.24.
constexpr double kPuntosPorPuntoRotulo = 72.0 / 300.0;

// A number box read as an integer: anything else is a conversion error, told by the error handler.
int entero_rotulo(const QString &texto)
{
    // Blanks around the number are accepted; an empty box or "1.5" throws, and imprima() catches
    // it before anything is printed. Negative numbers pass.
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    if (!ok)
        throw std::invalid_argument(("'" + texto + "' no es un valor entero válido").toStdString());
    return n;
}

// Dates and decimals are picked out before the general conversion so that they get a fixed form:
// year first for a date, plain digits for a decimal. A null gives an empty text.
QString texto_rotulo(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return {};
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("yyyy/MM/dd"));
    if (v.userType() == qMetaTypeId<db::Decimal>())
        return v.value<db::Decimal>().toPlainString();
    return v.toString();
}

// A width of 0 leaves the box free to stretch with the layout.
QLineEdit *caja_rotulo(QWidget *padre, const char *nombre, int ancho)
{
    auto *c = new QLineEdit(padre);
    c->setObjectName(QString::fromLatin1(nombre));
    if (ancho > 0)
        c->setFixedWidth(ancho);
    return c;
}

}  // namespace

// --- the label loop --------------------------------------------------------------------------------

ImpresorRotulos::ImpresorRotulos(QObject *parent) : TImpresorFormato(36, parent)
{
    logo_aparte = true;
    imprime_filas = false;
    // The keywords are registered once for the life of the printer; fondo() and dibuje_rotulo()
    // find them again through palabra().
    agregue_rotulos();
}

// The index is held within the rows: with 3 rows, an index of 5 reads the last one. Without rows
// the value is invalid, which texto_rotulo() turns into an empty text.
QVariant ImpresorRotulos::valor(const QString &columna) const
{
    const QList<Fila> &f = filas();
    if (f.isEmpty())
        return {};
    return f.at(qBound(0, rotulo_, int(f.size()) - 1)).value(columna);
}

void ImpresorRotulos::agregue_rotulos()
{
    // The returned function looks the column up when it is called, not now, so one registration
    // serves all labels. It keeps the bare pointer to the name, which is sound because the names
    // are string literals and outlive the printer.
    const auto columna = [this](const char *nombre) {
        return [this, nombre]() -> QVariant { return valor(QString::fromLatin1(nombre)); };
    };
    // The class decides how a column is drawn, so one column can stand behind several keywords:
    // ARTICULO serves as text and as two kinds of bar code. The TOTPRECIO and PRECIOLIBRA columns
    // are worked out in filas_rotulos().
    const struct {
        const char *clave;
        const char *columna;
        Clase clase;
    } palabras[] = {
        {"CODIGO", "ARTICULO", Clase::Texto},
        {"CODIGO BARRAS", "ARTICULO", Clase::CodigoBarras},
        {"CODIGO BARRAS 128", "ARTICULO", Clase::CodigoBarras128},
        {"BARRAS", "BARRAS", Clase::CodigoBarras},
        {"BARRAS 128", "BARRAS", Clase::CodigoBarras128},
        {"DESCRIPCION", "DESCRIPCION", Clase::Texto},
        {"DESCRIPCION CORTA", "DESCCORTA", Clase::Texto},
        {"UNIDAD", "UNIDAD", Clase::Texto},
        {"FECHA", "FECHA", Clase::Texto},
        {"FECHA LETRAS", "FECHA", Clase::FechaLetras},
        {"FAMILIA", "NOMFAMI", Clase::Texto},
        {"GRUPO", "CODGRUPO", Clase::Texto},
        {"NOMBRE GRUPO", "NOMGRUPO", Clase::Texto},
        {"SUBGRUPO", "CODSUBG", Clase::Texto},
        {"NOMBRE SUBGRUPO", "NOMSUBG", Clase::Texto},
        {"FABRICANTE", "CODMARC", Clase::Texto},
        {"NOMBRE FABRICANTE", "NOMMARC", Clase::Texto},
        {"MARCA", "CODSUBM", Clase::Texto},
        {"NOMBRE MARCA", "NOMSUBM", Clase::Texto},
        {"LISTA", "LISTA", Clase::Texto},
        {"NOMBRE LISTA", "NOMLISTA", Clase::Texto},
        {"PRECIO", "PRECIO", Clase::Moneda},
        {"PRECIO1", "PRECIO1", Clase::Moneda},
        {"PRECIO2", "PRECIO2", Clase::Moneda},
        {"PRECIO3", "PRECIO3", Clase::Moneda},
        {"PRECIO4", "PRECIO4", Clase::Moneda},
        {"NOMBRE1", "NOMBRE1", Clase::Texto},
        {"NOMBRE2", "NOMBRE2", Clase::Texto},
        {"NOMBRE3", "NOMBRE3", Clase::Texto},
        {"NOMBRE4", "NOMBRE4", Clase::Texto},
        {"TOTAL PRECIO1", "TOTPRECIO1", Clase::Moneda},
        {"TOTAL PRECIO2", "TOTPRECIO2", Clase::Moneda},
        {"TOTAL PRECIO3", "TOTPRECIO3", Clase::Moneda},
        {"TOTAL PRECIO4", "TOTPRECIO4", Clase::Moneda},
        {"CANTIDAD MINIMA 1", "CANTMIN1", Clase::Numero},
        {"CANTIDAD MINIMA 2", "CANTMIN2", Clase::Numero},
        {"CANTIDAD MINIMA 3", "CANTMIN3", Clase::Numero},
        {"CANTIDAD MINIMA 4", "CANTMIN4", Clase::Numero},
        {"PRECIO LIBRA", "PRECIOLIBRA", Clase::Moneda},
        {"PESO", "PESO", Clase::Numero},
        {"P.U.M.", "PUM", Clase::Moneda},
    };
    for (const auto &p : palabras)
        agregue(QString::fromLatin1(p.clave), Bloque::Pagina, p.clase, columna(p.columna));
    // The text is read at the time of drawing, so imprima() can set it after this registration.
    agregue(QStringLiteral("TEXTO FIJO"), Bloque::Pagina, Clase::Texto, [this] { return QVariant(texto_fijo); });
    // The audit keywords of a label: the item's own creation row (type 101).
    agregue(QStringLiteral("FECHA REGISTRO"), Bloque::Pagina, Clase::Texto,
            [this] { return auditoria_articulo(QStringLiteral("AUDI_FECHA")); });
    agregue(QStringLiteral("HORA REGISTRO"), Bloque::Pagina, Clase::Texto,
            [this] { return auditoria_articulo(QStringLiteral("AUDI_HORA")); });
    agregue(QStringLiteral("USUARIO REGISTRO"), Bloque::Pagina, Clase::Texto,
            [this] { return auditoria_articulo(QStringLiteral("AUDI_USUARIO")); });
}

// Answers from a store kept by item code for one drawing. An item with 20 labels that use all
// three audit keywords asks 60 times but queries the database once.
QVariant ImpresorRotulos::auditoria_articulo(const QString &columna)
{
    const QString codigo = texto_rotulo(valor(QStringLiteral("ARTICULO")));
    auto it = auditorias_.find(codigo);
    if (it == auditorias_.end()) {
        QVariantHash a;
        if (fdm) {
            try {
                // An item may have several creation rows; the one with the highest AUDI_ID counts.
                const db::Row r = fdm->Velquor.selectOne(
                    QStringLiteral("select first 1 AUDI_FECHA, AUDI_HORA, AUDI_USUARIO from AUDITORIA "
                                   "where TIDO_COD = 101 and AUDI_OPER = 'I' and AUDI_COD = ? order by AUDI_ID desc"),
                    {codigo});
                if (!r.isEmpty()) {
                    a.insert(QStringLiteral("AUDI_FECHA"), texto_rotulo(r.value(0)));
                    // Eight characters hold hours, minutes and seconds as HH:MM:SS and cut off
                    // what follows.
                    a.insert(QStringLiteral("AUDI_HORA"), db::variantToText(r.value(1)).left(8));
                    a.insert(QStringLiteral("AUDI_USUARIO"), r.text(2).trimmed());
                }
            } catch (const std::exception &e) {
                fdm->ENoManejada(e);
            }
        }
        // Stored even when nothing was found or the query failed, so that the same question, and
        // the same error message, is not repeated for each label.
        it = auditorias_.insert(codigo, a);
    }
    return it->value(columna);
}

// The item's own font and size win, then those of the layout's header, then 10 points: a size of 0
// under a header of 12 gives 12, and 0 under 0 gives 10.
print::Font ImpresorRotulos::fuente_de(const QString &font, int fsize) const
{
    const QString familia = font.isEmpty() ? encabezado.font : font;
    const int t = fsize > 0 ? fsize : encabezado.fsize;
    return print::Font{familia, double(t > 0 ? t : 10), false, false};
}

// Works out the lowest edge of the label at this offset without drawing it; dibuje() compares it
// with the sheet's height. It must pass over the same elements as dibuje_rotulo(), or the change
// of page would be decided on something other than what is printed. A label with nothing to draw
// ends at dy.
double ImpresorRotulos::fondo(const print::Canvas &canvas, double dx, double dy) const
{
    Q_UNUSED(canvas);
    double abajo = dy;
    for (const Linea &l : lineas) {
        if (l.liquida)
            continue;
        // For a text the height comes from its font. For the other shapes it is l.y, and the
        // larger of both ends is taken because a line with a negative height runs upwards from its
        // start.
        const double y = y_de(l.posy) + dy;
        if (l.tipo == QLatin1String("T"))
            abajo = qMax(abajo, y + print::lineHeight(fuente_de(l.font, l.fsize)));
        else
            abajo = qMax(abajo, qMax(y, y + y_de(l.y)));
    }
    for (const Dato &d : datos) {
        if (!d.imprime || d.repite != QLatin1String("N") || d.liquida || d.dato == QLatin1String("LOGO COMPANIA"))
            continue;
        const Palabra *p = palabra(d.dato, Bloque::Pagina);
        if (!p)
            continue;
        const double y = y_de(d.posy) + dy;
        const print::Font f = fuente_de(d.font, d.fsize);
        // Text is as high as its font's line, a bar code takes a height derived from the font
        // size, and a picture uses the item's lon as its height.
        double alto = print::lineHeight(f);
        if (p->clase == Clase::CodigoBarras || p->clase == Clase::CodigoBarras128)
            alto = alto_barras(f.pointSize);
        else if (p->clase == Clase::Imagen)
            alto = y_de(d.lon);
        abajo = qMax(abajo, y + alto);
    }
    return abajo;
}

void ImpresorRotulos::dibuje_rotulo(print::Canvas &canvas, double dx, double dy)
{
    // As the header pass: drawing elements, then fixed texts, then the page items.
    canvas.setPen(print::Pen{2 * kPuntosPorPuntoRotulo, Qt::SolidLine, Qt::black});
    // The offset is added after converting to sheet units, so a layout is written as if its label
    // stood at the top left corner, and dx and dy move it as a whole.
    for (const Linea &l : lineas) {
        if (l.tipo == QLatin1String("T") || l.liquida)
            continue;
        const double x = x_de(l.posx) + dx, y = y_de(l.posy) + dy, w = x_de(l.x), h = y_de(l.y);
        if (l.tipo == QLatin1String("L")) {
            canvas.setPen(print::Pen{1 * kPuntosPorPuntoRotulo, Qt::SolidLine, Qt::black});
            canvas.drawLine(x, y, x + w, y + h);
        } else if (l.tipo == QLatin1String("C")) {
            canvas.drawRect(x, y, w, h);
        } else if (l.tipo == QLatin1String("G")) {
            canvas.drawImage(x, y, w, h, l.imagen);
        }
    }
    // Texts have a pass of their own so that they lie over lines, boxes and pictures wherever
    // these stand in the list.
    for (const Linea &l : lineas) {
        if (l.tipo != QLatin1String("T") || l.liquida)
            continue;
        ponga_fuente(canvas, l.font, l.fsize);
        canvas.drawText(x_de(l.posx) + dx, y_de(l.posy) + dy, l.cadena);
    }
    for (const Dato &d : datos) {
        if (!d.imprime || d.repite != QLatin1String("N") || d.liquida || d.dato == QLatin1String("LOGO COMPANIA"))
            continue;
        // A keyword that is not registered for the page block is left out without a message, here
        // as in fondo().
        const Palabra *p = palabra(d.dato, Bloque::Pagina);
        if (!p)
            continue;
        ponga_fuente(canvas, d.font, d.fsize);
        dibuje_dato(canvas, d, *p, x_de(d.posx) + dx, y_de(d.posy) + dy);
    }
}

void ImpresorRotulos::dibuje(print::Canvas &canvas)
{
    const print::PageSize hoja = canvas.pageSize();
    // The scales depend on the sheet of this canvas, so they are set before any layout position is
    // converted below.
    escala_y = escala(hoja.height, 2000);
    escala_x = escala(hoja.width, 1500);
    pagina = 1;
    fila = 0;
    rotulo_ = 0;
    // Both stores belong to one drawing: positions are gathered anew, and the audit data is read
    // again in case it has changed since the last print.
    posiciones_.clear();
    auditorias_.clear();
    canvas.setTitle(titulo_dibujo.isEmpty() ? titulo : titulo_dibujo);
    // A label's items share its width: FORM_ENTRELINEA across.
    calcule_cajas(encabezado.entrelinea > 0 ? x_de(encabezado.entrelinea) : x_de(1500));

    imprima_conlogo(canvas);
    // A layout without labels across takes one: a label per row.
    const int por_fila = qMax(1, encabezado.nroitems);
    // columna and renglon count label places on the current sheet, not rows of data.
    int columna = 0;
    int renglon = 0;
    // Skips label rows already used on the first sheet: a starting row of 2 with a label height
    // (encabezado.fsize) of 100 puts the first label at 200.
    int inicio = fila_inicio * encabezado.fsize;
    for (rotulo_ = 0; rotulo_ < filas().size(); ++rotulo_) {
        // With 3 labels across, rows 0 to 2 fill the first line and row 3 opens the next one at
        // column 0.
        if (columna >= por_fila) {
            columna = 0;
            ++renglon;
        }
        Posicion pos{pagina, columna, renglon, encabezado.entrelinea * columna, inicio + encabezado.fsize * renglon};
        double dx = x_de(pos.x), dy = y_de(pos.y);
        // A label that would run past the sheet goes whole to the next one (unless it starts at the
        // top of a sheet already: it could fit nowhere better). The column is kept.
        if ((inicio > 0 || renglon > 0) && fondo(canvas, dx, dy) > hoja.height) {
            canvas.newPage();
            ++pagina;
            // The skipped rows belong to the first sheet, so the new one starts at its top edge.
            // Clearing both counters also makes the test above false for the labels of this first
            // line, which keeps a label taller than the sheet from asking for new pages without
            // end.
            inicio = 0;
            renglon = 0;
            pos = Posicion{pagina, columna, renglon, encabezado.entrelinea * columna, 0};
            dx = x_de(pos.x);
            dy = 0;
        }
        // Recorded after a possible change of page, so the list holds one final place per label,
        // in the order of the rows.
        posiciones_ << pos;
        dibuje_rotulo(canvas, dx, dy);
        ++columna;
    }
    // The loop leaves the index past the end; back at 0, a keyword read after the drawing refers
    // to the first row.
    rotulo_ = 0;
}

// --- the screen ----------------------------------------------------------------------------------

Tfimprarticulo::Tfimprarticulo(QWidget *parent) : ui::DialogBase(parent)
{
    setObjectName(QStringLiteral("Tfimprarticulo"));
    setWindowTitle(QStringLiteral("Imprimir rótulo artículo"));
    // The printer is a child of the dialog and lives as long as it does, so settings made for one
    // print stay until imprima() sets them again.
    impresor = new ImpresorRotulos(this);

    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(8, 8, 8, 8);
    auto *rejilla = new QGridLayout;
    rejilla->setHorizontalSpacing(6);
    rejilla->setVerticalSpacing(4);
    int fila = 0;
    // Takes the member pointers by reference to fill them, and moves the shared row counter on, so
    // the order of the calls is the order on the screen.
    const auto par = [&](const char *titulo, QLineEdit *&desde, QLineEdit *&hasta, const char *nd, const char *nh, int ancho) {
        auto *lb = new QLabel(QString::fromUtf8(titulo), this);
        desde = caja_rotulo(this, nd, ancho);
        hasta = caja_rotulo(this, nh, ancho);
        lb->setBuddy(desde);
        rejilla->addWidget(lb, fila, 0);
        rejilla->addWidget(desde, fila, 1);
        rejilla->addWidget(hasta, fila, 2);
        ++fila;
    };
    {
        auto *lbDesde = new QLabel(QStringLiteral("Desde:"), this);
        EdDesde = caja_rotulo(this, "EdDesde", 130);
        EdDesde->setMaxLength(15);
        lbDesde->setBuddy(EdDesde);
        auto *lbHasta = new QLabel(QStringLiteral("Hasta:"), this);
        EdHasta = caja_rotulo(this, "EdHasta", 130);
        EdHasta->setMaxLength(15);
        lbHasta->setBuddy(EdHasta);
        rejilla->addWidget(lbDesde, fila, 0);
        rejilla->addWidget(EdDesde, fila, 1);
        rejilla->addWidget(lbHasta, fila, 2, Qt::AlignRight);
        rejilla->addWidget(EdHasta, fila, 3);
        ++fila;
    }
    par("Familias:", EdFamiliaDesde, EdFamiliaHasta, "EdFamiliaDesde", "EdFamiliaHasta", 60);
    par("Grupos:", EdGrupoDesde, EdGrupoHasta, "EdGrupoDesde", "EdGrupoHasta", 60);
    par("Subgrupos:", EdSubgrupoDesde, EdSubgrupoHasta, "EdSubgrupoDesde", "EdSubgrupoHasta", 60);
    par("Fabricantes:", EdFabricanteDesde, EdFabricanteHasta, "EdFabricanteDesde", "EdFabricanteHasta", 60);
    {
        // Each pair offers its codes with their names (F4 or Alt+Down, or as the code is typed): the
        // families, the groups of the family typed in its "from" box, the subgroups of that group, the
        // manufacturers (the items' brands).
        const auto lista = [](const QString &sql, const QVariantList &valores) {
            QList<ui::LookupEntry> entradas;
            if (!fdm)
                return entradas;
            try {
                for (const db::Row &r : fdm->Velquor.select(sql, valores))
                    entradas.append({r.text(0).trimmed(), r.text(1).trimmed()});
            } catch (const std::exception &e) {
                fdm->ENoManejada(e);
            }
            return entradas;
        };
        const auto familias = [lista] {
            return lista(QStringLiteral("select FAIN_COD, FAIN_NOM from FAMILIA_INVENTARIO order by FAIN_COD"), {});
        };
        // Group codes repeat from family to family. With no family typed, grouping by code offers
        // each once, under the first of its names in sort order: a code found in two families
        // gives one entry.
        const auto grupos = [this, lista] {
            const QString familia = EdFamiliaDesde->text().trimmed();
            if (familia.isEmpty())
                return lista(QStringLiteral("select GRIN_COD, min(GRIN_NOM) from GRUPO_INVENTARIO group by GRIN_COD order by GRIN_COD"), {});
            return lista(QStringLiteral("select GRIN_COD, GRIN_NOM from GRUPO_INVENTARIO where FAIN_COD = ? order by GRIN_COD"), {familia});
        };
        // A subgroup is identified only together with its family and group, so both boxes must
        // have text before the list is narrowed.
        const auto subgrupos = [this, lista] {
            const QString familia = EdFamiliaDesde->text().trimmed(), grupo = EdGrupoDesde->text().trimmed();
            if (familia.isEmpty() || grupo.isEmpty())
                return lista(QStringLiteral("select SGIN_COD, min(SGIN_NOM) from SUBGRUPO_INVENTARIO group by SGIN_COD order by SGIN_COD"), {});
            return lista(QStringLiteral("select SGIN_COD, SGIN_NOM from SUBGRUPO_INVENTARIO where FAIN_COD = ? and GRIN_COD = ? order by SGIN_COD"),
                         {familia, grupo});
        };
        const auto fabricantes = [lista] {
            return lista(QStringLiteral("select MARC_COD, MARC_NOM from MARCAS order by MARC_COD"), {});
        };
        for (QLineEdit *e : {EdFamiliaDesde, EdFamiliaHasta})
            ui::attachLookup(e, familias);
        // Both boxes of a pair share one list, so the "to" box also offers the groups of the
        // family in the "from" box.
        for (QLineEdit *e : {EdGrupoDesde, EdGrupoHasta})
            ui::attachLookup(e, grupos);
        for (QLineEdit *e : {EdSubgrupoDesde, EdSubgrupoHasta})
            ui::attachLookup(e, subgrupos);
        for (QLineEdit *e : {EdFabricanteDesde, EdFabricanteHasta})
            ui::attachLookup(e, fabricantes);
    }
    // Adds a row with one box; a width of 0 makes it stretch over the three columns beside the
    // title.
    const auto una = [&](const char *titulo, QLineEdit *&caja, const char *nombre, int ancho) {
        auto *lb = new QLabel(QString::fromUtf8(titulo), this);
        caja = caja_rotulo(this, nombre, ancho);
        lb->setBuddy(caja);
        rejilla->addWidget(lb, fila, 0);
        rejilla->addWidget(caja, fila, 1, 1, ancho > 0 ? 1 : 3);
        ++fila;
    };
    una("Fila Inicio:", EdFila, "EdFila", 60);
    una("Cantidad:", EdCantidad, "EdCantidad", 60);
    una("Texto fijo:", EdTexto, "EdTexto", 0);
    una("Prefijo:", EdPrefijo, "EdPrefijo", 60);
    EdPrefijo->setMaxLength(4);
    CbSinExistencia = new QCheckBox(QStringLiteral("Incluir articulos sin existencia"), this);
    CbSinExistencia->setObjectName(QStringLiteral("CbSinExistencia"));
    rejilla->addWidget(CbSinExistencia, fila, 0, 1, 4);
    capa->addLayout(rejilla);

    auto *botones = new QHBoxLayout;
    BtImprimir = new QPushButton(QStringLiteral("F2: Imprimir"), this);
    BtImprimir->setObjectName(QStringLiteral("BtImprimir"));
    BtSalir = new QPushButton(QStringLiteral("ESC: Salir"), this);
    BtSalir->setObjectName(QStringLiteral("BtSalir"));
    // Without focus or default role the buttons do not take part in Tab order, and Enter in a box
    // does not start a print.
    for (QPushButton *b : {BtImprimir, BtSalir}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
    }
    botones->addWidget(BtImprimir);
    botones->addStretch();
    botones->addWidget(BtSalir);
    capa->addLayout(botones);
    connect(BtImprimir, &QPushButton::clicked, this, [this] { imprima(); });
    connect(BtSalir, &QPushButton::clicked, this, [this] { leave(); });

    EdFila->setText(QStringLiteral("0"));
    EdCantidad->setText(QStringLiteral("1"));

    // What the opener handed, taken once.
    if (fdmArt) {
        // For a document the list of items comes ready, and the range boxes are not used. An id or
        // a list that is not a number becomes 0.
        por_documento_ = fdmArt->rotulos_por_documento;
        const QString id = tome_texto(fdmArt->documento_rotulos);
        documento_ = id.isEmpty() ? 0 : id.toInt();
        lista_ = tome_texto(fdmArt->lista_rotulos).toInt();
        articulos_documento_ = fdmArt->articulos_rotulos;
        fdmArt->articulos_rotulos.clear();
    }
    // Taken even when a document is printed, so that the code does not stay behind for the next
    // screen that looks for one.
    const QString buscado = fdm ? tome_texto(fdm->articulo_buscado) : QString();
    // Both ends start at the item looked for, so printing right away labels that item alone.
    if (!por_documento_) {
        EdDesde->setText(buscado);
        EdHasta->setText(buscado);
        documento_ = 0;
        lista_ = 0;
    }
    if (fdm) {
        try {
            // Proposes the first prefix in sort order among the layouts of type 36, the type this
            // printer is built with. The user can type another.
            const db::Row r =
                fdm->Velquor.selectOne(QStringLiteral("select first 1 PREF_PRE from FORMATOS where TIDO_COD = 36 order by PREF_PRE"));
            if (!r.isEmpty())
                EdPrefijo->setText(r.text(0).trimmed());
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
        }
    }
    setFixedSize(sizeHint().expandedTo(QSize(420, 0)));
}

Tfimprarticulo::~Tfimprarticulo() = default;

Tfimprarticulo::Rango Tfimprarticulo::rango() const
{
    return Rango{EdDesde->text(),         EdHasta->text(),         EdFamiliaDesde->text(),    EdFamiliaHasta->text(),
                 EdGrupoDesde->text(),    EdGrupoHasta->text(),    EdSubgrupoDesde->text(),   EdSubgrupoHasta->text(),
                 EdFabricanteDesde->text(), EdFabricanteHasta->text()};
}

QStringList Tfimprarticulo::articulos_rango(const Rango &r)
{
    // A lone "from" code means that single item, and a lone "to" code means everything up to it.
    // With both empty the range runs from the empty text to "zz".
    QString desde = r.desde, hasta = r.hasta;
    if (hasta.isEmpty())
        hasta = desde;
    if (desde.isEmpty() && hasta.isEmpty())
        hasta = QStringLiteral("zz");
    QString sql = QStringLiteral("select ARTI_COD from ARTICULO where ARTI_COD >= ? and ARTI_COD <= ?");
    QVariantList valores{desde, hasta};
    // A pair narrows when either of its boxes has text, both as typed.
    const struct {
        const QString &a;
        const QString &b;
        const char *columna;
    } pares[] = {
        {r.familia_desde, r.familia_hasta, "FAIN_COD"},
        {r.grupo_desde, r.grupo_hasta, "GRIN_COD"},
        {r.subgrupo_desde, r.subgrupo_hasta, "SGIN_COD"},
        {r.fabricante_desde, r.fabricante_hasta, "MARC_COD"},
    };
    for (const auto &p : pares) {
        if (p.a.isEmpty() && p.b.isEmpty())
            continue;
        // Just the column name, from the fixed table above, goes into the text; what the user
        // typed is bound as a value. The values are added in the same order as their question
        // marks, so the two must change together.
        sql += QStringLiteral(" and %1 >= ? and %1 <= ?").arg(QString::fromLatin1(p.columna));
        valores << p.a << p.b;
    }
    sql += QStringLiteral(" order by ARTI_COD");
    QStringList codigos;
    // fdm must exist here. A database error is not caught in this method but in imprima().
    for (const db::Row &row : fdm->Velquor.select(sql, valores))
        codigos << row.text(0);
    return codigos;
}

QList<TImpresorFormato::Fila> Tfimprarticulo::filas_rotulos(const QStringList &codigos, const QString &prefijo,
                                                             int cantidad, bool sin_existencia, int documento, int lista)
{
    QList<TImpresorFormato::Fila> filas;
    // Without codes no transaction is opened.
    if (codigos.isEmpty())
        return filas;
    {
        // The list and its labels in one transaction: the list is this transaction's alone and goes
        // with its end.
        db::Transaction tr(fdm->Velquor, db::Transaction::ReadWrite);
        db::Statement inserte(tr, QStringLiteral("insert into ARTICULOS_REPORTE (ARRE_ORDEN, ARTI_COD) values (?, ?)"));
        // The codes are numbered from 1 in the order received, so a document's items carry their
        // place in its list.
        for (int i = 0; i < codigos.size(); ++i) {
            inserte.bindAll({i + 1, codigos.at(i)});
            inserte.execute();
        }
        db::Statement lea(tr, QStringLiteral("select * from IMPR_ARTICULO(?, ?, ?, ?, ?)"));
        lea.bindAll({prefijo, cantidad, sin_existencia ? QStringLiteral("S") : QStringLiteral("N"), documento, lista});
        lea.execute();
        // The rows are copied out before the commit, since the procedure's result and the list it
        // works on belong to this transaction.
        while (lea.fetch())
            filas << TImpresorFormato::fila_de(lea.row());
        tr.commit();
    }

    // Per item: the main unit and the bar code registered for it (none: the print row's own), and
    // whether it is weighed by the scale ("PRECIO LIBRA").
    struct Datos {
        QVariant unidad, barras;
        bool pesado = false;
        // Tells an item not asked for yet from one that was asked for and has no bar code; in both
        // cases unidad is invalid.
        bool leido = false;
    };
    QHash<QString, Datos> articulos;
    for (TImpresorFormato::Fila &f : filas) {
        const QString codigo = f.value(QStringLiteral("ARTICULO")).toString();
        // Creates an empty entry the first time a code appears, so an item with several labels is
        // looked up once.
        Datos &d = articulos[codigo];
        if (!d.leido) {
            const db::Row u = fdm->Velquor.selectOne(
                QStringLiteral("select first 1 a.ARTI_UNIDAD, b.COBA_COD from BARRAS_ARTICULO b, ARTICULO a "
                               "where a.ARTI_COD = b.ARTI_COD and a.ARTI_UNIDAD = b.COBA_UNIDAD and a.ARTI_COD = ?"),
                {codigo});
            if (!u.isEmpty()) {
                d.unidad = u.value(0);
                d.barras = u.value(1);
            }
            // A query of its own, because the one before returns nothing for an item without a bar
            // code for its main unit, and such an item can still be weighed.
            d.pesado = fdm->Velquor
                           .selectOne(QStringLiteral("select ARTI_PESOAUTO from ARTICULO where ARTI_COD = ?"), {codigo})
                           .text(0) == QLatin1String("S");
            d.leido = true;
        }
        // Unit and bar code are replaced together, so the code printed is the one of the unit
        // printed beside it.
        if (d.unidad.isValid()) {
            f.insert(QStringLiteral("UNIDAD"), d.unidad);
            f.insert(QStringLiteral("BARRAS"), d.barras);
        }
        // Each total is the price times its minimum quantity, to 4 decimals: 1250.5 for at least
        // 12 gives 15006. If either is missing no column is added.
        for (int n = 1; n <= 4; ++n) {
            const auto precio = db::toDecimal(f.value(QStringLiteral("PRECIO%1").arg(n)));
            const auto minimo = db::toDecimal(f.value(QStringLiteral("CANTMIN%1").arg(n)));
            if (precio && minimo)
                f.insert(QStringLiteral("TOTPRECIO%1").arg(n), QVariant::fromValue((*precio * *minimo).roundTo(4)));
        }
        const auto precio = db::toDecimal(f.value(QStringLiteral("PRECIO")));
        // Half of PRECIO, to 4 decimals, and just for weighed items: 8400 gives 4200. Other items
        // get no such column.
        if (d.pesado && precio)
            f.insert(QStringLiteral("PRECIOLIBRA"), QVariant::fromValue((*precio / db::Decimal(2)).roundTo(4)));
    }
    return filas;
}

// Prepares everything before the first page: layout, numbers, codes, rows. Without a layout the
// screen closes after the message, since no range could help; without items it stays open so that
// the range can be changed. The result is true only when the print itself succeeds.
bool Tfimprarticulo::imprima()
{
    const QString prefijo = EdPrefijo->text().trimmed();
    impresor->prefijo_formato = prefijo;
    try {
        if (prefijo.isEmpty() || !impresor->cargue_formato(prefijo)) {
            ui::dialogs().information(QStringLiteral("No se encontró el formato de impresión."));
            accept();
            return false;
        }
        // Both numbers are read before the database is asked for items, so a typing error is told
        // at once and the dialog remains for correcting it.
        impresor->fila_inicio = entero_rotulo(EdFila->text());
        const int cantidad = entero_rotulo(EdCantidad->text());
        impresor->texto_fijo = EdTexto->text();
        const QStringList codigos = por_documento_ ? articulos_documento_ : articulos_rango(rango());
        if (codigos.isEmpty()) {
            // Nothing to label: no print (and nothing of an earlier print comes back).
            ui::dialogs().information(QStringLiteral("No hay artículos para imprimir rótulos con los datos indicados."));
            return false;
        }
        // For a typed range the document and the list are passed as 0.
        QList<TImpresorFormato::Fila> filas =
            filas_rotulos(codigos, prefijo, cantidad, CbSinExistencia->isChecked(), por_documento_ ? documento_ : 0,
                          por_documento_ ? lista_ : 0);
        if (filas.isEmpty()) {
            ui::dialogs().information(QStringLiteral("No hay artículos para imprimir rótulos con los datos indicados."));
            return false;
        }
        // The title reads the first row, so it has to come before the rows are moved into the
        // printer.
        impresor->titulo = QStringLiteral("Rótulo articulo ") + filas.first().value(QStringLiteral("ARTICULO")).toString();
        impresor->ponga_filas(std::move(filas));
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return false;
    }
    // Reached with rows loaded. The dialog closes whether or not the print succeeds, and the
    // caller learns the outcome from the result.
    const bool ok = impresor->imprima();
    accept();
    return ok;
}

bool Tfimprarticulo::functionKey(int key)
{
    if (key == Qt::Key_F2) {
        imprima();
        // The key counts as handled even when nothing was printed.
        return true;
    }
    return false;
}

void Tfimprarticulo::showEvent(QShowEvent *event)
{
    ui::DialogBase::showEvent(event);
    // Opened for a document, the labels print at once and the screen closes.
    if (por_documento_ && !impreso_al_abrir_) {
        // Set before the print is scheduled, because a window can be shown more than once and the
        // labels must come out a single time.
        impreso_al_abrir_ = true;
        // Waits for the event loop, so the show event ends before imprima() opens messages or
        // closes the dialog. If the dialog is hidden in the meantime nothing is printed, and if it
        // is destroyed the call is dropped with it.
        QTimer::singleShot(0, this, [this] {
            if (isVisible())
                imprima();
        });
    }
}
