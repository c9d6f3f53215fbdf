// chart.js with only the pieces the views of "Andamento" draw with: bars and
// lines on category and value axes, the legend and the tooltip.
import {
    BarController,
    BarElement,
    CategoryScale,
    Chart,
    Legend,
    LinearScale,
    LineController,
    LineElement,
    PointElement,
    Tooltip,
} from 'chart.js';

Chart.register(BarController, BarElement, CategoryScale, Legend, LinearScale, LineController, LineElement, PointElement, Tooltip);

export { Chart };
export type { ChartConfiguration } from 'chart.js';

// Okabe-Ito colours: distinct for colour-blind readers and on grey paper,
// no pair only red against green.
export const COLORI = {
    azzurro: '#56B4E9',
    blu: '#0072B2',
    arancio: '#E69F00',
    vermiglio: '#D55E00',
    porpora: '#CC79A7',
};
