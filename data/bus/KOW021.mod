# Demo module KOW021: made-up configuration bytes
neuron-id 05A1000E1E06
program-id KOW02101
F000: 01 02 00 03 01 04 02 00 03 01 04 02 00 03
