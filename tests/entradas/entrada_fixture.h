#pragma once

// What the tests of the stock entry screen stand on: the demo company with the item, inventory and
// third party data modules, the entry's configuration as an administrator leaves it, and helpers
// that open the screen and type into its header and its lines as a user does.

#include "accounting/dmcnt.h"
#include "items/dmart.h"
#include "items/pantallas_articulos.h"
#include "parties/dmter.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/db/numberformat.h"
#include "platform/ui/datagrid.h"
#include "shell/pantallas.h"
#include "stock/dminv.h"
#include "documents/definicion.h"
#include "documents/pantalladocumento.h"
#include "stock/entrada.h"
#include "stock/pantallas_inventario.h"
#include "support/empresa.h"
#include "support/espera.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QLabel>
#include <QPushButton>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace entrada_fixture {

// Screens registered by a test for its own duration (a stand-in of a screen another area builds is
// a plain window that records what it was handed). A screen the program registers is stood in for
// too, and the program's screens are registered again afterwards.
class Registro {
public:
    Registro(const QString &clase, std::function<void()> al_crear = {}) : clase_(clase)
    {
        antes_ = RegistroPantallas::instancia().existe(clase);
        RegistroPantallas::instancia().registrar(clase, [clase, al_crear](QWidget *) -> QWidget * {
            if (al_crear)
                al_crear();
            auto *w = new QWidget;
            w->setObjectName(clase);
            return w;
        });
    }
    ~Registro()
    {
        RegistroPantallas::instancia().quitar(clase_);
        if (antes_)
            restaure_pantallas();
    }
    // The screens of the program's areas these tests use, as the program registers them.
    static void restaure_pantallas()
    {
        registrar_pantallas_articulos();
        registrar_pantallas_inventario();
    }

private:
    QString clase_;
    bool antes_ = false;
};

// While it runs, every visible window named `clase` is closed as soon as it shows: a stand-in print
// screen is a plain window the save waits for.
class CierreVentanas {
public:
    explicit CierreVentanas(const QString &clase)
    {
        // A kind without print screen: nothing to close (an empty name would match unnamed windows).
        if (clase.isEmpty())
            return;
        QObject::connect(&reloj_, &QTimer::timeout, [clase] {
            for (QWidget *v : QApplication::topLevelWidgets())
                if (v->objectName() == clase && v->isVisible())
                    v->close();
        });
        reloj_.start(20);
    }
    void detenga() { reloj_.stop(); }

private:
    QTimer reloj_;
};

// Another user's transaction that holds the prefix every save of a document type moves forward, and
// commits as soon as the program's connection waits for it: the save then meets an update conflict
// (or, taking an automatic number, waits for the prefix and reads it as the other user left it).
// The second form holds whatever rows its statement writes (a voucher prefix, a balance ...).
class OtroUsuarioRetiene {
public:
    OtroUsuarioRetiene(const db::ConnectionParams &params, db::Connection &programa, int tipo, const QString &prefijo)
        : OtroUsuarioRetiene(params, programa,
                             QStringLiteral("update PREFIJOS set PREF_ACTUAL = PREF_ACTUAL where TIDO_COD = ? and PREF_PRE = ?"),
                             {tipo, prefijo})
    {
    }
    OtroUsuarioRetiene(const db::ConnectionParams &params, db::Connection &programa, const QString &sql,
                       const QVariantList &valores)
        : otra_(QStringLiteral("otra"))
    {
        otra_.params() = params;
        otra_.open();
        t1_ = std::make_unique<db::Transaction>(otra_);
        db::Statement s1(*t1_, sql);
        s1.bindAll(valores);
        s1.execute();
        const qint64 yo = programa.selectValue(QStringLiteral("select current_connection from RDB$DATABASE")).toLongLong();
        db::Connection mira(QStringLiteral("mira"));
        mira.params() = params;
        mira.open();
        const qint64 antes = esperas_de(mira, yo);
        quien_ = std::thread([this, params, yo, antes] {
            db::Connection mira(QStringLiteral("mira"));
            mira.params() = params;
            mira.open();
            esperando_ = espere_que_espere(mira, [yo] { return yo; }, antes);
            t1_->commit();
        });
    }
    ~OtroUsuarioRetiene()
    {
        if (quien_.joinable())
            quien_.join();
    }
    // Waits for the other user to have committed; whether the program's connection waited for it.
    bool espero()
    {
        if (quien_.joinable())
            quien_.join();
        return esperando_;
    }

private:
    db::Connection otra_;
    std::unique_ptr<db::Transaction> t1_;
    std::atomic<bool> esperando_{false};
    std::thread quien_;
};

// What every test of a document screen stands on: the data modules, closing what a test left open,
// and helpers that type into the lines of any kind's screen (TPantallaDocumento) as a user does.
class DocumentoTest : public CompanyTest {
protected:
    DocumentoTest() { duracion_busquedas = 2000; }

    void TearDown() override
    {
        // What a test leaves typed is dropped when its windows close.
        dialogs.clearScript();
        dialogs.setDefaultAnswer(ui::Answer::Yes);
        cierre_ventanas();
        CompanyTest::TearDown();
    }

    static void cierre_ventanas()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                w->close();
        QApplication::processEvents();
    }

    static void cierre_ventanas_excepto(QWidget *queda)
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w != queda && w->isVisible())
                w->close();
        QApplication::processEvents();
    }

    // A screen of a kind, opened and shown as the active window.
    template <typename T>
    T *abra_pantalla()
    {
        auto *w = ui::ScreenBase::create<T>();
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->resize(1000, 560);
        if (!w->cerrando()) {
            EXPECT_TRUE(activate(w));
        }
        QApplication::processEvents();
        return w;
    }

    // --- the lines ----------------------------------------------------------------------------------
    // The first line column whose name ends so ("_UNIDAD", "_COSTO"): the kind's own names.
    static QString campo_linea(TPantallaDocumento *w, const QString &final)
    {
        for (const QString &c : w->CDetalle->fieldNames())
            if (c.endsWith(final))
                return c;
        return {};
    }
    static QModelIndex celda(TPantallaDocumento *w, int fila, const QString &campo)
    {
        return w->DgDetalle->model()->index(fila, w->DgDetalle->columnOf(campo));
    }
    static QString muestra(TPantallaDocumento *w, int fila, const QString &campo)
    {
        return w->DgDetalle->displayText(celda(w, fila, campo));
    }
    static db::Decimal valor(TPantallaDocumento *w, const QString &campo)
    {
        return db::toDecimalOrZero(w->CDetalle->value(campo));
    }
    // A new line at the end of the grid: Insert on an empty grid, Down on the last line.
    static void linea_nueva(TPantallaDocumento *w)
    {
        w->DgDetalle->setFocus();
        if (w->CDetalle->isEmpty()) {
            QTest::keyClick(w->DgDetalle, Qt::Key_Insert);
        } else {
            w->DgDetalle->setCurrentIndex(celda(w, w->CDetalle->recordCount() - 1, w->definicion().det.codigo));
            QTest::keyClick(w->DgDetalle, Qt::Key_Down);
        }
    }
    // Types into a cell of the current line and Enter.
    static void en_celda(TPantallaDocumento *w, const QString &campo, const QString &texto)
    {
        w->DgDetalle->setFocus();
        w->DgDetalle->setCurrentIndex(celda(w, w->CDetalle->currentRow(), campo));
        teclas(texto);
        tecla(Qt::Key_Return);
    }
    // Chooses a unit of the current line in its drop-down (typing opens it; a double click on the
    // unit opens the stock popup instead).
    static void elija_unidad(TPantallaDocumento *w, const QString &unidad)
    {
        const QModelIndex i = celda(w, w->CDetalle->currentRow(), campo_linea(w, QStringLiteral("_UNIDAD")));
        w->DgDetalle->setFocus();
        w->DgDetalle->setCurrentIndex(i);
        teclas(unidad.left(1));
        QWidget *f = QApplication::focusWidget();
        auto *combo = qobject_cast<QComboBox *>(f);
        if (!combo && f)
            combo = qobject_cast<QComboBox *>(f->parentWidget());
        ASSERT_NE(combo, nullptr);
        const int k = combo->findText(unidad);
        ASSERT_GE(k, 0) << unidad.toStdString();
        combo->setCurrentIndex(k);
        tecla(Qt::Key_Return);
    }
    // A whole line typed: code, quantity and, for a kind whose costs are typed, the cost (the unit the
    // item's own).
    static void digite_linea(TPantallaDocumento *w, const QString &codigo, const QString &cantidad,
                             const QString &costo = {})
    {
        linea_nueva(w);
        en_celda(w, w->definicion().det.codigo, codigo);
        en_celda(w, w->definicion().det.cantidad, cantidad);
        if (!costo.isEmpty())
            en_celda(w, campo_linea(w, QStringLiteral("_COSTO")), costo);
    }
    // Leaves the line being typed (posting it), as moving up does.
    static bool poste_linea(TPantallaDocumento *w)
    {
        w->DgDetalle->commitEditor();
        return w->CDetalle->post();
    }

    // --- keys on the screen -------------------------------------------------------------------------
    using CompanyTest::tecla;   // a key on whatever has the focus
    static void tecla(TPantallaDocumento *w, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QWidget *f = QApplication::focusWidget();
        QTest::keyClick(f && w->isAncestorOf(f) ? f : static_cast<QWidget *>(w), k, m);
    }

    // The voucher of document (`tipo`, `id`) has lines in each book, and each book balances.
    void comprobante_cuadrado(int tipo, int id)
    {
        for (const char *tabla : {"COMPROBANTE_DETALLE", "COMPROBANTE_DETALLE_NIIF"}) {
            SCOPED_TRACE(tabla);
            const db::Row r = admin.selectOne(
                QStringLiteral("select count(*), coalesce(sum(d.CODE_DEBITO), 0) - coalesce(sum(d.CODE_CREDITO), 0) from %1 d "
                               "join COMPROBANTE_ENCABEZADO e on e.ENCO_CONSEC = d.ENCO_CONSEC where e.ENCO_TIPOREF = ? and "
                               "e.ENCO_IDREF = ?")
                    .arg(QString::fromLatin1(tabla)),
                {tipo, id});
            EXPECT_GT(r.value(0).toInt(), 0);
            EXPECT_EQ(db::toDecimalOrZero(r.value(1)), db::Decimal(0));
        }
    }

    QStringList preguntas() const { return dialogs.texts(ui::RecordingDialogs::Kind::Question); }

    TfdmArt art;
    TfdmInv inv;
    Tfdmcnt cnt;
    Tfdmter ter;
};

class EntradaTest : public DocumentoTest {
protected:
    void SetUp() override
    {
        DocumentoTest::SetUp();
        if (HasFatalFailure())
            return;
        setConfigs({{"INVENTARIO", "DOCUMENTOS", "MOSTRAR COLUMNA DE IMPOCONSUMO EN DOCUMENTOS", "NO"},
                    {"INVENTARIO", "ENTRADAS", "COSTO A SUGERIR EN ENTRADAS", "ULTIMO"},
                    {"INVENTARIO", "DOCUMENTOS", "PERMITIR CANTIDADES NEGATIVAS EN DOCUMENTOS", "NO"},
                    {"INVENTARIO", "DOCUMENTOS", "INHABILITAR CASILLA DE IMPUESTOS INCLUIDOS EN LOS DOCUMENTOS", "NO"},
                    {"INVENTARIO", "EXISTENCIAS", "FILTRAR BODEGAS POR FAMILIA Y GRUPO DE INVENTARIO", "NO"},
                    {"INVENTARIO", "EXISTENCIAS", "REPLICAR MOVIMIENTOS DE INVENTARIO EN COMPAÑIA DE EXISTENCIAS", "NO"},
                    {"INVENTARIO", "EXISTENCIAS", "REPLICAR MOVIMIENTOS DE INVENTARIO DE COMPROBANTES DE INVENTARIO", "NO"},
                    {"INVENTARIO", "ENTRADAS", "ACCION A TOMAR SI EL COSTO ES CERO", "PROHIBIR"},
                    {"INVENTARIO", "DOCUMENTOS", "FILTRAR PREFIJOS POR USUARIO", "NO"},
                    {"INVENTARIO", "EXISTENCIAS", "FILTRAR BODEGAS POR USUARIO", "NO"},
                    {"INVENTARIO", "ENTRADAS", "VERIFICAR CODIGOS DE LA ORDEN", "NO"},
                    {"INVENTARIO", "DOCUMENTOS", "INHABILITAR FECHA EN DOCUMENTOS", "NO"},
                    {"INVENTARIO", "DOCUMENTOS", "PERMITIR CAMBIAR BODEGA POR ITEM", "SI"},
                    {"FACTURACION", "ARTICULOS", "IMPOCONSUMO INCLUIDO EN EL PRECIO BASE DE VENTA ANTES DE IVA", "NO"},
                    {"INVENTARIO", "ARTICULOS", "REPLICAR CAMBIOS EN ARTICULOS", "NO"},
                    {"INVENTARIO", "ARTICULOS",
                     "REPLICACION INMEDIATA POR EVENTO CUANDO OCURRE EL CAMBIO O PERIODICA CADA CIERTOS MINUTOS", ""},
                    {"INVENTARIO", "EXISTENCIAS", "ACCION A TOMAR SI LA EXISTENCIA ES INSUFICIENTE", ""},
                    {"INVENTARIO", "EXISTENCIAS", "AVISAR SI EXISTENCIA BAJO MINIMO", "NO"},
                    {"CONTABILIDAD", "GENERAL", "FECHA DE BLOQUEO", ""},
                    {"GENERAL", "GENERAL", "MAXIMO NUMERO DE DIAS PARA DOCUMENTOS FUTUROS", "30"}});
        exec(QStringLiteral("update SUCURSALES set SUCU_CIERREINV = null"));
        // The demo's own entries and exits are not these tests' business: every prefix starts at its first
        // number, and the stock is the opening stock.
        exec(QStringLiteral("delete from ENTRADAS"));
        exec(QStringLiteral("delete from SALIDAS"));
        exec(QStringLiteral("update PREFIJOS set PREF_ACTUAL = '000001' where TIDO_COD = 11"));
        registrar_pantallas_articulos();
    }

    // The entry screen, opened and shown as the active window.
    Tfentrada *abra() { return abra_pantalla<Tfentrada>(); }

    int entradas_registradas() { return cuenta(QStringLiteral("select count(*) from ENTRADAS where ENTR_ID > 0")); }
    int lineas_registradas() { return cuenta(QStringLiteral("select count(*) from ENTRADAS_DETALLE where ENTR_ID > 0")); }
};

}  // namespace entrada_fixture
