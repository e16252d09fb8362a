#pragma once
// The look of a message pop-up: a card centred on the stage, its buttons along its foot, and a
// light veil over the screen under it.
#include <memory>
#include <string>

#include "art/art.hpp"
#include "runtime/button.hpp"
#include "runtime/container.hpp"

namespace curso {

inline constexpr double kAnchoTarjeta = 440, kAltoTarjeta = 230;

// A card of w x h centred on the stage, with its title and message.
std::shared_ptr<rt::Container> tarjeta(const std::string& titulo, const std::string& mensaje,
                                       double w = kAnchoTarjeta, double h = kAltoTarjeta);

// A button of such a card: at the card's foot, `i` of `n` from the left.
std::shared_ptr<rt::Button> botonDeTarjeta(const std::string& rotulo, int i, int n,
                                           double w = kAnchoTarjeta, double h = kAltoTarjeta,
                                           art::ButtonStyle estilo = art::ButtonStyle::Primary);

// A veil over the whole stage that lets the pointer through: the screen under a message stays
// usable (its back, exit and close buttons lead on from any message).
std::shared_ptr<rt::Container> veloDeMensaje();

}  // namespace curso
