// A window's own object: its typed form, built once when the window is made,
// beside whatever else the window keeps while it is open.
//
//   struct Carousel : FormState<form::CarouselWindow> { using FormState::FormState; };
//   registerState<Carousel>(runtime, WindowNumber::Carousel);
//   ...
//   Carousel& c = e.window.state<Carousel>();  c.ui.rowPicture[0].text();
#pragma once

#include <memory>

#include "runtime/runtime.h"

namespace qv {

template <class Form>
struct FormState : WindowState {
  explicit FormState(Window& w) : ui(w) {}
  Form ui;
};

// Window `number` gets a State, made from the window as it is created.
template <class State>
void registerState(Runtime& runtime, WindowNumber number) {
  runtime.setWindowState(number, [](Window& w) -> std::unique_ptr<WindowState> { return std::make_unique<State>(w); });
}

}  // namespace qv
