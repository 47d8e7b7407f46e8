// A window's own object: its typed form, built once when the window is made,
// beside whatever else the window keeps while it is open.
//
//   registerState<FormState<form::CarouselWindow>>(runtime, WindowNumber::Carousel);
//   ...
//   ui<form::CarouselWindow>(e.window).rowPicture[0].text();
//
// A window that keeps more derives its state from FormState.
#pragma once

#include <memory>

#include "runtime/runtime.h"

namespace qv {

template <class Form>
struct FormState : WindowState {
  explicit FormState(Window& w) : ui(w) {}
  Form ui;
};

// The typed form of an open window whose state is, or derives from, FormState<Form>.
template <class Form>
const Form& ui(const Window& w) {
  return w.state<FormState<Form>>().ui;
}

// Window `number` gets a State, made from the window as it is created.
template <class State>
void registerState(Runtime& runtime, WindowNumber number) {
  runtime.setWindowState(number, [](Window& w) -> std::unique_ptr<WindowState> { return std::make_unique<State>(w); });
}

}  // namespace qv
