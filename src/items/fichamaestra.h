#pragma once

// What the two cards of the item master share: the new-item card (TFNuevoarti) and the item card
// (TFEditararti). One ARTICULO row shown in the same boxes and lists, the family, group and
// sub-group lists and the brand and sub-brand lists that follow each other, the payment voucher,
// the franchise panel, the maintenance buttons beside the lists and the opening of the item's
// sub-tables (each a screen of the registry, handed the item in `articulo_ficha`).
//
// The boxes show the row (muestre) and the row takes the boxes when it is saved (tome): nothing is
// written into the row while the user types. A list's own change is told to the card through
// lista_cambiada() only when the user made it, never while the card fills its boxes.

#include "platform/db/clientdataset.h"
#include "platform/ui/screenbase.h"
#include "shell/replicador.h"

#include <QList>
#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

class FichaMaestraArticulo : public ui::ScreenBase {
    Q_OBJECT

public:
    ~FichaMaestraArticulo() override;

    // The code chosen in a list ("" when it shows none).
    static QString codigo_lista(const QComboBox *lista);
    // Chooses the entry of `codigo` ("" the empty one); a code the list lacks is added as it is.
    static void elija_codigo(QComboBox *lista, const QString &codigo);

    // The franchise panel.
    void muestre_franquicia();
    void oculte_franquicia();
    bool franquicia_visible() const;

    // The families, brands and VAT rates read again, the choices kept.
    void cargue_listas();

    // How many times the card beeped (an item not found by a move or a search).
    int pitidos = 0;

    QLineEdit *EdCodigo = nullptr;
    QLineEdit *EdDescripcion = nullptr, *EdDescCorta = nullptr, *EdUnidad = nullptr, *EdFecha = nullptr;
    QCheckBox *ChDescVariable = nullptr;
    QComboBox *CbFamilia = nullptr, *CbGrupo = nullptr, *CbSubgrupo = nullptr;
    QComboBox *CbFabricante = nullptr, *CbMarca = nullptr;
    QComboBox *CbEstado = nullptr, *CbExistencias = nullptr, *CbIva = nullptr, *CbTipoCompra = nullptr;
    QLineEdit *EdEstampilla = nullptr, *EdFomento = nullptr, *EdInalc = nullptr, *EdArancel = nullptr, *EdInvima = nullptr;
    QCheckBox *ChBono = nullptr;
    QLabel *LbValorBono = nullptr;
    QLineEdit *EdValorBono = nullptr;
    QLineEdit *EdMaximo = nullptr, *EdMinimo = nullptr, *EdDias = nullptr, *EdDiasAnalisis = nullptr, *EdVidaUtil = nullptr;
    QLineEdit *EdCantMax = nullptr;
    QCheckBox *ChCalidad = nullptr;
    QPushButton *BtFamilias = nullptr, *BtMarcas = nullptr, *BtTarifas = nullptr, *BtFranquicia = nullptr;
    // The franchise panel.
    QFrame *PnFranquicia = nullptr;
    QCheckBox *ChCantSuc = nullptr, *ChConsumir = nullptr, *ChBaseCons = nullptr;
    QLineEdit *EdMargDev = nullptr, *EdFacCons = nullptr;
    QPushButton *BtContinuar = nullptr;

    db::ClientDataSet *TArticulo = nullptr;

protected:
    enum class Lista { Familia, Grupo, Subgrupo, Fabricante, Marca, Iva, Estado };

    FichaMaestraArticulo(const QString &nombre, const QString &titulo, QWidget *parent);

    // The boxes and lists; the subclass then adds its code box row (`filaCodigo`) and its buttons.
    void cree_controles(QGridLayout *&rejilla, QHBoxLayout *&botones);
    // A key button: pressed by the mouse, reached by its key.
    QPushButton *boton(const QString &texto, const char *nombre);
    // A button that opens `clase`: enabled while the class is registered and habilitado() says so.
    QPushButton *boton_pantalla(const QString &texto, const char *nombre, const QString &clase);
    // Sets every screen button as above; subclasses call it when an item comes or goes.
    void habilite_botones();
    virtual bool hay_articulo() const { return true; }

    // The boxes show the current row (nothing while there is none).
    void muestre();
    // The row takes the boxes; false when a value was refused (the error handler said why).
    bool tome();
    // The groups of the family chosen, the sub-groups of the group, the sub-brands of the brand.
    void cargue_grupos();
    void cargue_subgrupos();
    void cargue_submarcas();

    // The user changed a list.
    virtual void lista_cambiada(Lista lista) { (void)lista; }
    // The user ticked or cleared "Bono de pago".
    virtual void bono_cambiado(bool marcado);

    // Opens the item screen `clase` over the item `codigo` (articulo_ficha; family, group and VAT rate
    // for the accounts); nothing when the class is not registered.
    void abra_subpantalla(const QString &clase, const QString &codigo);
    // The maintenance screens beside the lists.
    void abra_mantenimiento(const QString &clase);

    // Copies the item to the companies of REPLICA_COMPANIA in `forma` and shows what happened.
    void replique(const QString &codigo, replica::FormaArticulo forma);

    // FACTURACION/ARTICULOS "VALOR PREDETERMINADO DEL BONO DE PAGO FACTURADO" as an amount.
    QVariant valor_bono_predeterminado() const;

    bool cargando_ = false;   // the card fills its boxes: list changes are not the user's
    bool bonos_ = false;      // payment vouchers enabled

private:
    QComboBox *lista(const char *nombre);
    void conecte_lista(QComboBox *lista, Lista cual);
    void lea_lista(QComboBox *lista, const QString &sql, const QVariantList &params, bool vacio = true);

    struct Boton {
        QPushButton *boton;
        QString clase;
    };
    QList<Boton> botones_pantalla_;
};
