/*
 * Lays out the two error cards on the frames the report jumps to and wires their buttons. Retrying
 * goes back to the quiz's `saveEvaluacion`; closing tells the quiz nothing, so it stays halted on
 * its end frame.
 */
#include "assessment/report/pop_mensajes_evaluacion.hpp"

#include "assessment/report/evaluacion_con_informe.hpp"
#include "platform/reintentos.hpp"
#include "popups/tarjeta.hpp"

namespace curso {

PopMensajesEvaluacion::PopMensajesEvaluacion() : PopupConReintento(5) {
  place(kMarcoErrorConexion, kMarcoErrorFinal, "fondo", veloDeMensaje);
  place(kMarcoErrorConexion, kMarcoErrorConexion, "ventana", [] {
    return tarjeta("Error de conexión",
                   "No fue posible enviar tus respuestas a la plataforma. Revisa tu conexión e "
                   "inténtalo nuevamente.");
  });
  ofrecerReintentoEn(kMarcoErrorConexion);
  place(kMarcoErrorFinal, kMarcoErrorFinal, "ventana", [] {
    return tarjeta("No fue posible enviar tus respuestas",
                   "La plataforma no responde. Vuelve a intentarlo más tarde.");
  });
  place(kMarcoErrorFinal, kMarcoErrorFinal, "cerrar_btn",
        [] { return botonDeTarjeta("Cerrar", 0, 1); });
}

void PopMensajesEvaluacion::alEntrar(int frame) {
  // The close button is placed on this frame alone, so it can be listened to only from here.
  if (frame == kMarcoErrorFinal)
    listen(get("cerrar_btn"), rt::EventType::Click, &PopMensajesEvaluacion::closePopup);
}

void PopMensajesEvaluacion::reintentar() {
  // Sent before hiding. If the quiz has left its end frame this sends nothing, yet the pop-up
  // still hides.
  if (auto* quiz = ancestor<EvaluacionConInforme>()) quiz->saveEvaluacion();
  gotoAndStop(1);
}

void PopMensajesEvaluacion::closePopup() { gotoAndStop(1); }

}  // namespace curso
