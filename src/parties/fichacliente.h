#pragma once

// The customer master: Tfnvocliente ("Nuevo cliente") registers customers one after another;
// Tfmodcliente ("Modificar cliente") consults and changes one, with its state, photo, documents,
// notes, location, lent assets and last audit line. Both are FichaCliente: the third party's boxes
// over the tabs of the customer's terms, branches, classification, contacts, taxes, accounts and
// additional data, the weekday panel "Programación de contactos con clientes" shown over them.
//
// The record travels as one: TClientes, TSucursales and TContactos are nested details of TTercero,
// and F2 applies all four in one transaction; then, when the company copies its customers, the third
// party and its customer row go to every company of the group (cliente::replique_cliente, letter
// "T"). A save the database refuses keeps the screen as typed and copies nothing.

#include "parties/comunes.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/screenbase.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <QVariant>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QShowEvent;
class QTabWidget;
class QWidget;
class TProgramacionContactos;

namespace ui {
class DataGrid;
}

class FichaCliente : public ui::ScreenBase {
    Q_OBJECT

public:
    ~FichaCliente() override;

    // F2: true when the customer reached the company database.
    bool grabe();
    // The weekday panel: shown ticked from the three sets; "F2:Continuar" writes them back.
    void muestre_dias();
    void acepte_dias();
    void oculte_dias();
    bool dias_visibles() const;
    // The lists read again, the current choices kept (what activation does); a delivery route the
    // routes picker chose meanwhile becomes the customer's route.
    void cargue_listas();
    // The route the routes picker chose, taken and cleared (empty when none); route sales installs it
    // at start-up, as the picker is theirs.
    static std::function<QString()> tome_ruta_elegida;

    bool functionKey(int key) override;
    void leave() override;

    // The three day sets as the record holds them now.
    int llamada() const { return llamada_; }
    int visita() const { return visita_; }
    int entrega() const { return entrega_; }

    // --- third party ---
    QLineEdit *EdNit = nullptr, *EdDv = nullptr;
    QComboBox *CbTipoId = nullptr;
    QLineEdit *EdApellido1 = nullptr, *EdApellido2 = nullptr, *EdNombre1 = nullptr, *EdNombre2 = nullptr;
    QLineEdit *EdNombre = nullptr, *EdDireccion = nullptr, *EdBarrio = nullptr;
    QComboBox *CbCiudad = nullptr, *CbPais = nullptr, *CbBarrio = nullptr;
    QPushButton *BtCiudad = nullptr, *BtPais = nullptr;
    QLineEdit *EdTelefonos = nullptr, *EdFax = nullptr, *EdCelular = nullptr, *EdEmail = nullptr, *EdContacto = nullptr;
    QPushButton *BtCorreo = nullptr;
    QPlainTextEdit *EdObservaciones = nullptr;
    QTabWidget *Pestanas = nullptr;
    QWidget *TsCartera = nullptr, *TsSucursales = nullptr, *TsClasifica = nullptr, *TsContactos = nullptr,
            *TsImpuestos = nullptr, *TsContable = nullptr, *TsAdicionales = nullptr, *TsActivos = nullptr;
    // --- Cartera ---
    QLineEdit *EdCodigo = nullptr;
    QComboBox *CbVendedor = nullptr, *CbCobrador = nullptr, *CbLista = nullptr, *CbDescuento = nullptr, *CbFpago = nullptr;
    QPushButton *BtVendedores = nullptr, *BtCobradores = nullptr, *BtListas = nullptr, *BtDescuentos = nullptr;
    QLineEdit *EdCupo = nullptr, *EdDias = nullptr, *EdBloqueo = nullptr, *EdDtomax = nullptr, *EdCalifica = nullptr;
    QDateEdit *EdAniversario = nullptr, *EdDesde = nullptr;
    QLineEdit *EdUltCompra = nullptr;
    QCheckBox *ChResaltar = nullptr, *ChContado = nullptr;
    QLineEdit *EdInstCartera = nullptr, *EdMailCartera = nullptr, *EdPedidos = nullptr;   // new screen only
    QPushButton *BtCorreoCartera = nullptr;                                                 // new screen only
    QLineEdit *EdInstrucciones = nullptr, *EdDirEntrega = nullptr, *EdBarrioEntrega = nullptr;
    QComboBox *CbBarrioEntrega = nullptr;
    // --- classification ---
    QComboBox *CbZona = nullptr, *CbSubzona = nullptr, *CbAgencia = nullptr, *CbCanal = nullptr, *CbSubcanal = nullptr,
              *CbGrupo = nullptr, *CbRuta = nullptr;
    QPushButton *BtZonas = nullptr, *BtCanales = nullptr, *BtGrupos = nullptr, *BtRutas = nullptr,
                *BtVendedores2 = nullptr, *BtProgramacion = nullptr;
    QLineEdit *EdSecLlamada = nullptr, *EdSecVisita = nullptr, *EdSecEntrega = nullptr;
    QCheckBox *ChCodObligatorio = nullptr, *ChDetalle = nullptr;
    // --- branches and contacts ---
    ui::DataGrid *GrSucursales = nullptr, *GrContactos = nullptr;
    QPushButton *BtRelaciones = nullptr;
    // --- taxes ---
    QLineEdit *EdActividad = nullptr, *EdRetefte = nullptr, *EdBaseRtefte = nullptr, *EdRteiva = nullptr,
              *EdRteica = nullptr, *EdBaseRteica = nullptr, *EdRtcree = nullptr;
    QComboBox *CbConcepto = nullptr;
    QCheckBox *ChExento = nullptr;
    // --- accounts: local and NIIF ---
    QLineEdit *EdCtaTercero = nullptr, *EdCtaVenta = nullptr, *EdCtaRtefte = nullptr, *EdCtaRteiva = nullptr,
              *EdCtaRteica = nullptr, *EdCtaRtcree = nullptr;
    QLineEdit *EdCtaTerceroNiif = nullptr, *EdCtaVentaNiif = nullptr, *EdCtaRtefteNiif = nullptr,
              *EdCtaRteivaNiif = nullptr, *EdCtaRteicaNiif = nullptr, *EdCtaRtcreeNiif = nullptr;
    // --- additional data ---
    QLineEdit *EdCampo1 = nullptr, *EdCampo2 = nullptr, *EdCampo3 = nullptr, *EdMonto1 = nullptr, *EdMonto2 = nullptr;
    QDateEdit *EdFecha1 = nullptr;
    std::array<QCheckBox *, 6> ChChecks{};
    QLabel *LbCampo1 = nullptr, *LbCampo2 = nullptr, *LbCampo3 = nullptr, *LbFecha1 = nullptr, *LbMonto1 = nullptr,
           *LbMonto2 = nullptr;
    // --- weekday panel ---
    TProgramacionContactos *PnProgramacion = nullptr;
    // --- buttons ---
    QPushButton *BtGrabar = nullptr, *BtCancelar = nullptr;

    db::ClientDataSet *TTercero = nullptr;
    db::ClientDataSet *TClientes = nullptr;
    db::ClientDataSet *TSucursales = nullptr;
    db::ClientDataSet *TContactos = nullptr;

protected:
    FichaCliente(const QString &nombre, const QString &titulo, bool modificar, QWidget *parent);

    // The boxes show the record; the record takes the boxes (false when a value was refused).
    void muestre();
    bool tome();
    // The customer row with its defaults when the record has none.
    void asegure_cliente();
    // The third party's row posted with the boxes, so rows under it can be typed; false while its NIT
    // or name is missing.
    bool prepare_maestro();
    // The price list a created customer row takes.
    virtual QString lista_defecto() = 0;
    // After a save that reached the database.
    virtual void grabado() = 0;
    // The checks before the save, in their order; false after the message.
    virtual bool valide();

    void tipo_cambiado(bool moverFoco);
    void zona_cambiada();
    void subzona_cambiada();
    void canal_cambiado();
    void ciudad_cambiada();
    void vendedor_cambiado();
    void aplique_derechos(const QList<int> &facturacion, const QList<int> &cartera, bool todas);
    void abra_catalogo(const QString &clase, int opcion, const QString &negado);
    void envie_correo(bool cartera);
    void configure_rejillas();

    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void showEvent(QShowEvent *evento) override;

    bool modificar_ = false;
    bool letras_en_nit_ = false;
    bool tipo_inicial_ = true;
    bool cargando_ = false;
    bool unificar_ = false;
    int agencia_ = 0;
    int contador_ = 0;   // the last contact number given
    int llamada_ = 0, visita_ = 0, entrega_ = 0;
    QString subzona_recordada_;
    QByteArray foto_;
    QList<terceros_comun::Enlace> enlaces_;
    QList<QLineEdit *> cuentasDobleClic_;

private:
    void cree_controles();
    QWidget *cree_cartera();
    QWidget *cree_clasificacion();
    QWidget *cree_impuestos();
    QWidget *cree_contable();
    QWidget *cree_adicionales();
    void enlace_texto(db::ClientDataSet *ds, QLineEdit *caja, const QString &campo, const QVariant &defecto = {});
    void enlace_lista(db::ClientDataSet *ds, QComboBox *lista, const QString &campo);
    void enlace_fecha(db::ClientDataSet *ds, QDateEdit *caja, const QString &campo);
    void enlace_cuenta(QLineEdit *caja, const QString &campo, bool validar);
    void sucursal_nueva(db::ClientDataSet &ds);
    void sucursal_por_grabar(db::ClientDataSet &ds);
};

// === Tfnvocliente ("Nuevo cliente") ============================================================
class Tfnvocliente : public FichaCliente {
    Q_OBJECT

public:
    explicit Tfnvocliente(QWidget *parent = nullptr);
    ~Tfnvocliente() override;

    // The NIT rules, run when the NIT box is left.
    void nit_digitado();
    bool functionKey(int key) override;

    static inline const QString kPreviamenteRegistrado = QStringLiteral(
        "Cliente previamente registrado, use la opción modificar para consultar o modificar los datos.");

protected:
    QString lista_defecto() override;
    void grabado() override;
    bool valide() override;

private:
    void nueva_fila();
    void activar();
    void nombre_digitado();
    QString ciudad_sugerida_;
    QString nit_revisado_;
};

// === Tfmodcliente ("Modificar cliente") ========================================================
class Tfmodcliente : public FichaCliente {
    Q_OBJECT

public:
    explicit Tfmodcliente(QWidget *parent = nullptr);
    ~Tfmodcliente() override;

    bool functionKey(int key) override;
    void leave() override;

    // The photo viewer.
    void muestre_foto();
    void abra_foto();
    void escale_foto(double factor);
    void oculte_foto();
    bool foto_visible() const;

    void abra_notas();       // F8
    void abra_ubicacion();   // F5
    void abra_activo(const QString &clase, bool conActivo);

    QRadioButton *RbActivo = nullptr, *RbNoVender = nullptr, *RbInactivo = nullptr;
    QLabel *LbAuditoria = nullptr;
    QLabel *LbFoto = nullptr;
    QPushButton *BtDocumento = nullptr, *BtNotas = nullptr, *BtUbicacion = nullptr;
    QPushButton *BtEntrega = nullptr, *BtRetirar = nullptr, *BtImagen = nullptr;
    ui::DataGrid *GrActivos = nullptr;
    db::ClientDataSet *QActivos = nullptr;
    QFrame *PnFoto = nullptr;
    QLabel *LbFotoGrande = nullptr, *LbEstadoFoto = nullptr;
    QPushButton *BtAbrirFoto = nullptr, *BtAumentar = nullptr, *BtDisminuir = nullptr, *BtCerrarFoto = nullptr;

protected:
    QString lista_defecto() override;
    void grabado() override;
    bool valide() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void lea();
    void activar();
    void lea_activos();
    void muestre_imagen(const QImage &imagen);
    QString nit_;
    bool encontrado_ = false;
    bool avisado_ = false;
    bool activos_ = false;
    QImage mostrada_;
};
