// The point of the globe under a view ray, through the earth model's
// viewpoint frame.
#pragma once

// v, u: the ray's angles (degrees) from the view axis towards the top and the
// right of the window (MapGeometry::PixelAngles); the camera looks at the
// earth's centre from cameraDistance (1000 km) over viewLat, viewLon. False
// when the ray passes beside the earth's disc.
bool PickGlobe(double viewLat, double viewLon, double cameraDistance, double v, double u,
               double& lat, double& lon);
