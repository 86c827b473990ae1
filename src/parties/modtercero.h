#pragma once

// Tfmodtercero ("Modificar tercero"): modifies the third party whose NIT comes in `nit_consulta`,
// shows who modified it last, and opens the documents attached to it. The NIT cannot be changed;
// the save button works only with the right to change third parties. After each save the screen
// stays on the third party; a customer or supplier flag saved gets its role row once.

#include "parties/fichatercero.h"

class QLineEdit;
class QPushButton;

class Tfmodtercero : public FichaTercero {
    Q_OBJECT

public:
    explicit Tfmodtercero(QWidget *parent = nullptr);
    ~Tfmodtercero() override;

    bool encontrado() const { return encontrado_; }
    void activar();
    void abra_documentos();   // "Documento"

    QLineEdit *EdModificado = nullptr;   // "Modificado: " and the latest audit row
    QPushButton *BtDocumento = nullptr;

protected:
    void grabado(const QString &nit) override;

private:
    void lea(const QString &nit);
    bool encontrado_ = false;
    bool avisado_ = false;
    QString nit_;
};
