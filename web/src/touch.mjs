// What the page does for a finger and a small screen: the results brought
// into view, a tap that selects a field's number, Enter that moves on.

// The part of the layout viewport the user sees: on a phone the on-screen
// keyboard takes the rest.
function visibleHeight() {
  return window.visualViewport?.height ?? window.innerHeight;
}

// Scrolls the page as little as it takes to show all of `elements`; where
// they do not fit together, their top is shown. On a wide window they are in
// view already and nothing moves.
export function keepInView(elements) {
  const rects = elements.map((element) => element.getBoundingClientRect());
  const top = Math.min(...rects.map((rect) => rect.top));
  const bottom = Math.max(...rects.map((rect) => rect.bottom));
  const height = visibleHeight();
  const margin = 8;
  let by = 0;
  if (bottom - top + 2 * margin > height || top < margin) by = top - margin;
  else if (bottom > height - margin) by = bottom - height + margin;
  if (by !== 0) window.scrollBy({ top: by, left: 0, behavior: 'instant' });
}

// A tap into a field that is not being edited selects its number, as Tab
// does, so that typing replaces it; a tap into the field being edited places
// the caret. The mouse keeps the window's way: the caret where clicked.
export function selectOnTap(field) {
  let selects = false;
  field.addEventListener('pointerdown', (event) => {
    selects = event.pointerType !== 'mouse' && document.activeElement !== field;
  });
  field.addEventListener('pointercancel', () => { selects = false; });
  // The browser places the caret before the click arrives.
  field.addEventListener('click', () => {
    if (selects) field.select();
    selects = false;
  });
}

// `elements` in the order of the document, which is the tab order of the
// page's fields.
export function inDocumentOrder(elements) {
  return [...elements].sort((a, b) =>
    (a.compareDocumentPosition(b) & Node.DOCUMENT_POSITION_FOLLOWING ? -1 : 1));
}

// The on-screen keyboard's Enter ("next") and a keyboard's Enter move to the
// next field in the tab order, its number selected; after the last, to
// `after`.
export function enterMovesOn(fields, after) {
  const order = inDocumentOrder(fields);
  order.forEach((field, index) => {
    field.addEventListener('keydown', (event) => {
      if (event.key !== 'Enter' || event.altKey || event.ctrlKey || event.metaKey || event.shiftKey ||
          event.isComposing) return;
      event.preventDefault();
      const next = order[index + 1] ?? after;
      next.focus();
      if (next instanceof HTMLInputElement) next.select();
    });
  });
}
