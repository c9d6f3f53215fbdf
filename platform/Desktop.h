#pragma once
// What both programs set up once their application object exists, so that
// their windows look whole and answer the keyboard alike on any desktop: the
// font map, the net that keeps texts inside their boxes, the keyboard rules,
// what a screen reader is told.
void PreparaDesktop();
